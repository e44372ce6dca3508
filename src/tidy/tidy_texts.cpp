#include "tidy/tidy_texts.hpp"

#include <algorithm>

#include "desktop/file_ages.hpp"

namespace nivora::tidy_texts {
namespace {

std::string plural(int n, const std::string& noun) {
    return std::to_string(n) + " " + noun + (n == 1 ? "" : "s");
}

}  // namespace

std::string nothingOldEnough(int days, double oldest) {
    return "Nothing to tidy: only files older than " + std::to_string(days) +
           " days move. Your oldest is " + nivora::daysText(oldest) + ".";
}

std::string moved(int packed, int failed) {
    if (failed > 0)
        return std::to_string(packed) + " moved to Nivora, " + std::to_string(failed) +
               " could not move";
    return plural(packed, "old file") + " moved to Nivora";
}

std::string stopped(int packed, int failed, const std::string& why) {
    if (packed == 0)
        return std::string(couldNotMove) + ": its list of moves could not be saved (" + why + ")";
    return moved(packed, failed) + " (" + why + ")";
}

std::string backOnDesktop(int restored) {
    return plural(restored, "file") + " back on the desktop";
}

std::string undone(int restored, int passedOver) {
    const std::string gone =
        passedOver == 1
            ? "the last tidy's files are no longer in the tidy folder"
            : std::to_string(passedOver) + " later tidies had no files left in the tidy folder";
    if (restored > 0)
        return passedOver > 0 ? backOnDesktop(restored) + "; " + gone : backOnDesktop(restored);
    return passedOver > 0 ? "Nothing to undo: " + gone : nothingToUndo;
}

std::string willStay(int count) {
    return std::to_string(count) + " will stay on the desktop";
}

}  // namespace nivora::tidy_texts
