// The layer that is included from below.
#pragma once
