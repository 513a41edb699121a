// How the desktop process gives large blocks back to the system.
#pragma once

namespace vistaloom {

// Has every block of a megabyte or more (decoded pictures, the decoder's buffers, the GL
// driver's copies of textures) mapped on its own and returned to the system once freed. The C
// library's default raises that limit to the largest block freed so far: after the first picture
// the next pictures' blocks come from the heap, stay resident once freed, and leave holes the
// larger share image cannot use. Called before any other thread starts.
void ReturnLargeBlocksWhenFreed();

}  // namespace vistaloom
