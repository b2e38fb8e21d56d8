/*
 * Reads a pattern's optional room through a FieldReader of its own; a pattern without one leaves
 * the caller's settings as they are.
 */
#include "RoomSettings.h"

#include "FieldReader.h"

namespace synth {

void readRoom(FieldReader& pattern, RoomSettings& room) {
    const auto* object = pattern.value("room");
    if (!object)
        return;
    FieldReader f(*object, pattern.placeOf("room"));
    room.room = f.number("size", room.room, 0, 1);
    room.damp = f.number("damp", room.damp, 0, 1);
    room.width = f.number("width", room.width, 0, 1);
    f.finish();
}

} // namespace synth
