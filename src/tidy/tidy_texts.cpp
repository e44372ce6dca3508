#include "tidy/tidy_texts.hpp"

#include "base/translation.hpp"
#include "desktop/file_ages.hpp"

namespace nivora::tidy_texts {

std::string neverTidy() {
    return _("Shaking now only stirs the snow. Tidying is in ❄️ → When I shake the globe.");
}

std::string desktopBlocked() {
    return _(
        "Nivora can't read the Desktop folder, so it has no file dates. The ❄️ menu opens "
        "its parent.");
}

std::string nothingOnDesktop() {
    return _("Nothing to tidy on your desktop");
}
std::string couldNotMove() {
    return _("Could not move the old files");
}
std::string nothingToUndo() {
    return _("Nothing to undo");
}
std::string selectFirst() {
    return _("Select icons on the desktop first");
}
std::string nothingKeptOut() {
    return _("Nothing is kept out any more");
}

std::string nothingOldEnough(int days, double oldest) {
    // TRANSLATORS: the second sentence follows; %d is the number of days of the setting.
    return counted("Nothing to tidy: only files older than %d day move.",
                   "Nothing to tidy: only files older than %d days move.", days) +
           " " +
           // TRANSLATORS: %s is an age, "12 days" or "less than a day".
           printed(_("Your oldest is %s."), daysText(oldest).c_str());
}

std::string moved(int packed, int failed) {
    if (failed > 0)
        // TRANSLATORS: the first number is of files moved, the second of files that stayed.
        return printed(_("%d moved to Nivora, %d could not move"), packed, failed);
    return counted("%d old file moved to Nivora", "%d old files moved to Nivora", packed);
}

std::string stopped(int packed, int failed, const std::string& why) {
    if (packed == 0)
        // TRANSLATORS: %s is the system's reason, "No space left on device".
        return printed(_("Could not move the old files: its list of moves could not be saved (%s)"),
                       why.c_str());
    // TRANSLATORS: the first %s is what was moved, the second the system's reason.
    return printed(_("%s (%s)"), moved(packed, failed).c_str(), why.c_str());
}

std::string backOnDesktop(int restored) {
    return counted("%d file back on the desktop", "%d files back on the desktop", restored);
}

std::string undone(int restored, int passedOver) {
    const std::string gone =
        passedOver == 1
            ? std::string(_("the last tidy's files are no longer in the tidy folder"))
            : counted("%d later tidy had no files left in the tidy folder",
                      "%d later tidies had no files left in the tidy folder", passedOver);
    if (restored > 0)
        return passedOver > 0
                   // TRANSLATORS: what came back; then why some did not ("the last tidy's ...").
                   ? printed(_("%s; %s"), backOnDesktop(restored).c_str(), gone.c_str())
                   : backOnDesktop(restored);
    // TRANSLATORS: %s says why: "the last tidy's files are no longer in the tidy folder".
    return passedOver > 0 ? printed(_("Nothing to undo: %s"), gone.c_str()) : nothingToUndo();
}

std::string willStay(int count) {
    return counted("%d will stay on the desktop", "%d will stay on the desktop", count);
}

std::string question(int count) {
    return counted("Move %d old file into “Nivora”?", "Move %d old files into “Nivora”?", count);
}

std::string questionReason(int days) {
    return counted("Shaking tidies files you haven't opened or changed for %d day.",
                   "Shaking tidies files you haven't opened or changed for %d days.", days);
}

std::string questionPromise() {
    return _("One folder on your Desktop. Nothing is deleted. You can undo.");
}

std::string andMore(int count) {
    return counted("and %d more", "and %d more", count);
}

std::string askedOnce() {
    return _(
        "You'll only be asked this once. Change it any time in ❄️ → When I shake the globe.");
}

}  // namespace nivora::tidy_texts
