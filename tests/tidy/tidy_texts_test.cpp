/*
 * Checks the wording of the tidy messages as functions from counts, ages and reasons to text,
 * first untranslated and then through German, French and Spanish catalogues below
 * NIVORA_BINARY_DIR. Both tests are tables walked by one loop. The second changes state of the
 * whole process, two environment variables and the started translation, so it puts these back to a
 * neutral state at its end for the tests that follow.
 */
#include "tidy/tidy_texts.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "base/translation.hpp"

namespace nivora {
namespace {

using namespace tidy_texts;

// The counts choose the sentence: moved(2, 0) names the files, while a failure, as in moved(2, 1),
// leaves two bare numbers. undone() speaks of "the last tidy" for one emptied tidy and gives the
// number for 3. An age is cut, not rounded: 12.7 reads as 12 days.
TEST(TidyTexts, CountsAndPlurals) {
    const std::pair<std::string, std::string> cases[] = {
        {moved(1, 0), "1 old file moved to Nivora"},
        {moved(2, 0), "2 old files moved to Nivora"},
        {moved(2, 1), "2 moved to Nivora, 1 could not move"},
        {moved(1, 3), "1 moved to Nivora, 3 could not move"},
        {backOnDesktop(1), "1 file back on the desktop"},
        {backOnDesktop(12), "12 files back on the desktop"},
        {stopped(0, 2, "No space left on device"),
         "Could not move the old files: its list of moves could not be saved (No space left on "
         "device)"},
        {stopped(3, 4, "No space left on device"),
         "3 moved to Nivora, 4 could not move (No space left on device)"},
        {undone(3, 0), "3 files back on the desktop"},
        {undone(0, 0), "Nothing to undo"},
        {undone(0, 1), "Nothing to undo: the last tidy's files are no longer in the tidy folder"},
        {undone(1, 1),
         "1 file back on the desktop; the last tidy's files are no longer in the tidy folder"},
        {undone(2, 3),
         "2 files back on the desktop; 3 later tidies had no files left in the tidy folder"},
        {willStay(2), "2 will stay on the desktop"},
        {nothingOldEnough(30, 12.7),
         "Nothing to tidy: only files older than 30 days move. Your oldest is 12 days."},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(text, expected);
}

// The catalogues of the build, read through LANGUAGE as a session would.
TEST(TidyTexts, InTheUsersLanguage) {
    const struct {
        const char* language;
        // A callable, not a finished string: the table is built before the loop sets a language,
        // and the text must be made after it.
        std::function<std::string()> text;
        std::string expected;
    } cases[] = {
        {"de", [] { return question(5); }, "5 alte Dateien nach „Nivora“ verschieben?"},
        {"de", [] { return moved(1, 0); }, "1 alte Datei nach Nivora verschoben"},
        {"de", [] { return undone(2, 3); },
         "2 Dateien wieder auf dem Schreibtisch; 3 spätere Aufräumvorgänge hatten "
         "keine Dateien mehr im Aufräumordner"},
        {"fr", [] { return question(5); }, "Déplacer 5 vieux fichiers dans « Nivora » ?"},
        {"fr", [] { return moved(1, 0); }, "1 vieux fichier déplacé dans Nivora"},
        {"es", [] { return undone(2, 3); },
         "2 archivos de vuelta en el escritorio; 3 ordenaciones posteriores ya no "
         "tenían archivos en la carpeta de ordenación"},
        {"es", [] { return nothingOldEnough(30, 12.7); },
         "Nada que ordenar: solo se mueven los archivos de más de 30 "
         "días. El más antiguo tiene 12 días."},
    };
    setenv("LC_ALL", "C.UTF-8", 1);
    for (const auto& c : cases) {
        setenv("LANGUAGE", c.language, 1);
        startTranslation(std::string(NIVORA_BINARY_DIR) + "/locale");
        EXPECT_EQ(c.text(), c.expected) << c.language;
    }
    // EXPECT_EQ does not leave the test on a mismatch, so this clean-up is reached even after a
    // wrong text.
    unsetenv("LANGUAGE");
    unsetenv("LC_ALL");
    startTranslation(std::string(NIVORA_BINARY_DIR) + "/locale");
}

}  // namespace
}  // namespace nivora
