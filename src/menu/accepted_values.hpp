#pragma once
// Which values the menu's commands accept from outside the menu (scripts on the session bus):
// the ids of the catalogue and the settings of the right type and range, as the settings table
// has them. Each reads constant tables only, so it may run on any thread.
#include "base/expected.hpp"
#include "base/value.hpp"

namespace nivora::accepts {

Expected<> scene(const Value& v);
Expected<> fall(const Value& v);
Expected<> room(const Value& v);
Expected<> glass(const Value& v);      // a strength from 0 (off) to 2
Expected<> boolKey(const Value& v);    // the key of a Bool setting
Expected<> keyNumber(const Value& v);  // "key|number" for a number setting, within its range
Expected<> slider(const Value& v);     // the same for a setting the menu shows as a slider
Expected<> theme(const Value& v);
Expected<> season(const Value& v);
Expected<> weather(const Value& v);
Expected<> hour(const Value& v);       // -1 (the clock) or 0 to 24
Expected<> entryName(const Value& v);  // the name of an entry of the Desktop folder, not a path

}  // namespace nivora::accepts
