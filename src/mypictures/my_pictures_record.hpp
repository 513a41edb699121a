// The stored list of the player's own pictures, under its own key (PreferenceKeys::MY_PICTURES)
// as one JSON text, so a change lands whole:
//   {"nextId": 4, "pictures": [{"id": 1, "difficulty": 0, "finished": true}, ...]}
// in gallery order. Ids are never given twice: they name the pictures' files.
#pragma once

#include <vector>

#include "mypictures/picture_difficulty.hpp"
#include "platform/preferences.hpp"

namespace vistaloom {

struct MyPicture {
    int id = 0;
    EPictureDifficulty difficulty = EPictureDifficulty::Normal;
    bool finished = false;
};

struct MyPicturesRecord {
    int nextId = 1;
    std::vector<MyPicture> pictures;
    // False when the stored text could not be read at all (it is then read as empty).
    bool readable = true;

    // The stored record; an entry that cannot be read is left out and logged, an unreadable
    // record reads as empty (readable false) and is logged.
    static MyPicturesRecord Read(const Preferences& store);
    // Stores the record; false when the store refuses it.
    bool Store(Preferences& store) const;
};

}  // namespace vistaloom
