#include "desktop/new_name.hpp"

#include "desktop/copy_names.hpp"

namespace nivora {

Expected<> checkNewName(std::string_view name, std::string_view old,
                        const std::function<bool(const std::string&)>& taken) {
    if (name == old) return {};
    if (name.find_first_not_of(" \t") == std::string_view::npos)
        return fail("A name can't be empty.");
    if (name == "." || name == "..")
        return fail("\u201C" + std::string(name) + "\u201D is not a name a file can have.");
    if (name.find('/') != std::string_view::npos)
        return fail("A name can't contain \u201C/\u201D.");
    if (name.find('\0') != std::string_view::npos)
        return fail("A name can't contain a NUL character.");
    if (name.size() > nameBytesLimit)
        return fail("The name is too long: a name takes at most 255 bytes, this one has " +
                    std::to_string(name.size()) + ".");
    if (taken(std::string(name)))
        return fail(ErrorKind::exists,
                    "\u201C" + std::string(name) + "\u201D is already taken. Choose another name.");
    return {};
}

}  // namespace nivora
