#pragma once
// What the tidy tells the user.
#include <string>

namespace nivora::tidy_texts {

inline constexpr const char* neverTidy =
    "Shaking now only stirs the snow. Tidying is in ❄️ → When I shake the globe.";
inline constexpr const char* desktopBlocked =
    "Nivora can't read the Desktop folder, so it has no file dates. The ❄️ menu opens its "
    "parent.";
inline constexpr const char* nothingOnDesktop = "Nothing to tidy on your desktop";
inline constexpr const char* couldNotMove = "Could not move the old files";
inline constexpr const char* nothingToUndo = "Nothing to undo";
inline constexpr const char* selectFirst = "Select icons on the desktop first";
inline constexpr const char* nothingKeptOut = "Nothing is kept out any more";

// days: the whole days of the setting; oldest: the oldest file's age in days.
std::string nothingOldEnough(int days, double oldest);
std::string moved(int packed, int failed);
// A tidy that stopped: its journal could not be written (nothing moved), or the disk it moves
// to took no more. why: the system's reason, "No space left on device".
std::string stopped(int packed, int failed, const std::string& why);
std::string backOnDesktop(int restored);
// What an undo did; passedOver: newer tidies whose files had all left the tidy folder.
std::string undone(int restored, int passedOver);
std::string willStay(int count);

}  // namespace nivora::tidy_texts
