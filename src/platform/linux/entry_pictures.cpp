/*
 * Finds and caches what a desktop entry shows: picture, badge and title. The public getters go
 * through look(), which builds an entry's look once and returns the kept one afterwards, unless a
 * launcher's trust has changed. Looks only borrow their surfaces: pictures made for one entry
 * belong to owned_, those by content type or icon name to byType_, badges to emblems_. A finished
 * thumbnail drops the looks that lack a picture of their own, so the next request builds them
 * again.
 */
#include "platform/linux/entry_pictures.hpp"

#include <gio/gdesktopappinfo.h>
#include <gtk/gtk.h>

#include "base/utf8.hpp"
#include "desktop/launcher_trust.hpp"
#include "platform/linux/entry_emblems.hpp"
#include "platform/linux/file_pictures.hpp"
#include "platform/linux/gio_launchers.hpp"

namespace nivora {
namespace fs = std::filesystem;
namespace {

// Takes over the pixbuf's reference; null passes through, so calls can be chained on a lookup that
// found nothing.
cairo_surface_t* fromPixbuf(GdkPixbuf* pixbuf) {
    if (!pixbuf) return nullptr;
    cairo_surface_t* s = gdk_cairo_surface_create_from_pixbuf(pixbuf, 1, nullptr);
    g_object_unref(pixbuf);
    return s;
}

// Leaves the icon's reference with the caller and returns a pixbuf the caller owns, or null.
GdkPixbuf* iconPixbuf(GIcon* icon, int side) {
    if (!icon) return nullptr;
    // A launcher's Icon= may name any picture file: its size is checked before it is decoded.
    if (G_IS_FILE_ICON(icon)) {
        gchar* path = g_file_get_path(g_file_icon_get_file(G_FILE_ICON(icon)));
        // A file icon without a local path counts as not fitting, since its size cannot be
        // checked.
        const bool fits = path && pictureFileFits(path);
        g_free(path);
        if (!fits) return nullptr;
    }
    GtkIconInfo* info = gtk_icon_theme_lookup_by_gicon(
        gtk_icon_theme_get_default(), icon, side, GtkIconLookupFlags(GTK_ICON_LOOKUP_FORCE_SIZE));
    if (!info) return nullptr;
    GdkPixbuf* pixbuf = gtk_icon_info_load_icon(info, nullptr);
    g_object_unref(info);
    return pixbuf;
}

// The icon GIO metadata sets on the entry, as the file manager shows it (the tidy folder's).
GdkPixbuf* customPicture(const fs::path& entry, int side) {
    auto custom = customIconOf(entry);
    if (!custom) return nullptr;
    // A picture file wins over a theme name; if the file is unfit there is no second try with the
    // name.
    if (!custom->file.empty())
        return pictureFileFits(custom->file)
                   ? gdk_pixbuf_new_from_file_at_size(custom->file.c_str(), side, side, nullptr)
                   : nullptr;
    GIcon* themed = g_themed_icon_new(custom->themeName.c_str());
    GdkPixbuf* pixbuf = iconPixbuf(themed, side);
    g_object_unref(themed);
    return pixbuf;
}

}  // namespace

EntryPictures::EntryPictures(int side, std::function<void()> changed)
    : side_(side), thumbnails_([this, changed = std::move(changed)] {
          // The looks without a picture of their own are asked again.
          std::erase_if(byEntry_, [&](const auto& entry) { return !owned_.contains(entry.first); });
          // Runs after the looks are dropped, so a redraw started from it already gets the new
          // thumbnail.
          if (changed) changed();
      }) {}

EntryPictures::~EntryPictures() {
    // The looks in byEntry_ need no release of their own, as they point into these maps.
    for (auto& [_, s] : byType_) cairo_surface_destroy(s);
    for (auto& [_, s] : emblems_)
        if (s) cairo_surface_destroy(s);
    for (auto& [_, s] : owned_) cairo_surface_destroy(s);
    if (blank_) cairo_surface_destroy(blank_);
}

// The surface can be destroyed once the entry is forgotten or its launcher's trust changes; a
// caller that keeps it longer needs its own cairo reference.
cairo_surface_t* EntryPictures::picture(const fs::path& entry, bool folder) {
    return look(entry, folder).picture;
}

cairo_surface_t* EntryPictures::emblem(const fs::path& entry, bool folder) {
    return look(entry, folder).emblem;
}

const std::string& EntryPictures::title(const fs::path& entry) {
    return look(entry, false).title;
}

void EntryPictures::forget(const std::string& entry) {
    byEntry_.erase(entry);
    // Only entries with a picture of their own have one here; for the rest extract() gives an
    // empty node. A shared picture stays for the other entries.
    if (auto picture = owned_.extract(entry)) cairo_surface_destroy(picture.mapped());
}

void EntryPictures::keepOnly(const std::unordered_set<std::string>& shown) {
    std::erase_if(byEntry_, [&](const auto& entry) { return !shown.contains(entry.first); });
    std::erase_if(owned_, [&](const auto& entry) {
        if (shown.contains(entry.first)) return false;
        // The map holds bare pointers, so erasing alone would leak the surface.
        cairo_surface_destroy(entry.second);
        return true;
    });
}

// Picture sources are tried in order: a trusted launcher's icon, the custom icon, a thumbnail for
// anything but a folder, then the content type's icon. The returned reference holds until the
// entry is erased, as the map's nodes do not move.
EntryPictures::Look& EntryPictures::look(const fs::path& entry, bool folder) {
    auto found = byEntry_.find(entry.string());
    if (found != byEntry_.end()) {
        // A launcher trusted (or no longer trusted) since is looked at anew.
        if (!found->second.launcher || found->second.ownLook == showsOwnLook(launchFactsOf(entry)))
            return found->second;
        forget(entry.string());
    }
    Look look;
    const LaunchFacts facts = folder ? LaunchFacts{} : launchFactsOf(entry);
    look.launcher = facts.launcher;
    look.ownLook = showsOwnLook(facts);
    // File names are bytes in no sure encoding; this gives valid UTF-8 for display.
    gchar* shown = g_filename_display_name(entry.filename().c_str());
    look.title = shown;
    g_free(shown);
    // An untrusted launcher shows as the file it is: its Name= and Icon= could pass for anything.
    if (look.ownLook) {
        // If the launcher does not load, the title stays the file name and the search for a
        // picture goes on below.
        if (GDesktopAppInfo* app = g_desktop_app_info_new_from_filename(entry.c_str())) {
            look.title = g_app_info_get_name(G_APP_INFO(app));
            look.picture = fromPixbuf(iconPixbuf(g_app_info_get_icon(G_APP_INFO(app)), side_));
            g_object_unref(app);
        }
    }
    if (!look.picture) look.picture = fromPixbuf(customPicture(entry, side_));
    if (!look.picture && !folder) look.picture = fromPixbuf(thumbnails_.thumbnail(entry, side_));
    // No older surface can be under this key, where it would be lost: owned_ has an entry only
    // while byEntry_ has one, and forget() clears both.
    if (look.picture) owned_[entry.string()] = look.picture;
    if (!look.picture) {
        gchar* type = folder ? g_strdup("inode/directory")
                             : g_content_type_guess(entry.filename().c_str(), nullptr, 0, nullptr);
        look.picture = themed(type);
        g_free(type);
    }
    if (auto name = emblemOf(entry)) {
        // A badge the theme lacks is kept as null, so the theme is searched once per name.
        auto [badge, fresh] = emblems_.try_emplace(*name, nullptr);
        if (fresh) {
            GIcon* themedBadge = g_themed_icon_new(name->c_str());
            // At the default side of 64 the badge is 64 * 3 / 8 = 24 pixels.
            badge->second = fromPixbuf(iconPixbuf(themedBadge, side_ * 3 / 8));
            g_object_unref(themedBadge);
        }
        look.emblem = badge->second;
    }
    // Comes last so that a launcher's own name passes through it as well as a file name.
    look.title = shownName(look.title);
    return byEntry_.emplace(entry.string(), std::move(look)).first->second;
}

cairo_surface_t* EntryPictures::themed(const std::string& contentType) {
    auto found = byType_.find(contentType);
    if (found != byType_.end()) return found->second;
    return cached(contentType, g_content_type_get_icon(contentType.c_str()));
}

cairo_surface_t* EntryPictures::named(const std::string& iconName) {
    // Kept beside the types' pictures: no content type holds a colon.
    const std::string key = "icon:" + iconName;
    auto found = byType_.find(key);
    if (found != byType_.end()) return found->second;
    return cached(key, g_themed_icon_new(iconName.c_str()));
}

cairo_surface_t* EntryPictures::cached(const std::string& key, GIcon* icon) {
    cairo_surface_t* s = fromPixbuf(iconPixbuf(icon, side_));
    if (icon) g_object_unref(icon);
    if (!s) {
        // Each key gets its own copy of the generic picture, so byType_ can destroy every value
        // exactly once.
        GIcon* generic = g_themed_icon_new("text-x-generic");
        s = fromPixbuf(iconPixbuf(generic, side_));
        g_object_unref(generic);
    }
    if (!s) {
        // One blank serves all keys and is not entered in byType_, where the destructor would free
        // it again. The icon is therefore looked up anew on the next call. At side 64 the sheet is
        // 38.4 by 51.2 pixels.
        if (!blank_) {
            blank_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side_, side_);
            cairo_t* cr = cairo_create(blank_);
            cairo_set_source_rgba(cr, 0.95, 0.95, 0.97, 0.9);
            cairo_rectangle(cr, side_ * 0.2, side_ * 0.1, side_ * 0.6, side_ * 0.8);
            cairo_fill(cr);
            cairo_destroy(cr);
        }
        return blank_;
    }
    return byType_.emplace(key, s).first->second;
}

}  // namespace nivora
