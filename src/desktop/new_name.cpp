/*
 * Runs the checks for a new name in order and returns the first failure in words for the user. The
 * unchanged name passes before the rest, so taken() need not leave out the entry being renamed.
 */
#include "desktop/new_name.hpp"

#include "base/translation.hpp"
#include "desktop/copy_names.hpp"

namespace nivora {

Expected<> checkNewName(std::string_view name, std::string_view old,
                        const std::function<bool(const std::string&)>& taken) {
    if (name == old) return {};
    // Spaces and tabs alone count as empty.
    if (name.find_first_not_of(" \t") == std::string_view::npos)
        return fail(_("A name can't be empty."));
    if (name == "." || name == "..")
        return fail(
            printed(_("\u201C%s\u201D is not a name a file can have."), std::string(name).c_str()));
    if (name.find('/') != std::string_view::npos)
        return fail(_("A name can't contain \u201C/\u201D."));
    if (name.find('\0') != std::string_view::npos)
        return fail(_("A name can't contain a NUL character."));
    // Counts bytes, not characters: 128 times "é" is 256 bytes in UTF-8.
    if (name.size() > nameBytesLimit)
        return fail(
            printed(_("The name is too long: a name takes at most 255 bytes, this one has %d."),
                    int(name.size())));
    // Asked last, so taken() only sees names that passed the checks above.
    if (taken(std::string(name)))
        return fail(ErrorKind::exists,
                    printed(_("\u201C%s\u201D is already taken. Choose another name."),
                            std::string(name).c_str()));
    return {};
}

}  // namespace nivora
