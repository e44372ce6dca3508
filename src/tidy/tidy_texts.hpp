#pragma once
// What the tidy tells the user, in the user's language.
#include <string>

namespace nivora::tidy_texts {

std::string neverTidy();
std::string desktopBlocked();
std::string nothingOnDesktop();
std::string couldNotMove();
std::string nothingToUndo();
std::string selectFirst();
std::string nothingKeptOut();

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

// The question before a tidy.
std::string question(int count);
std::string questionReason(int days);
std::string questionPromise();
std::string andMore(int count);
std::string askedOnce();

}  // namespace nivora::tidy_texts
