/*
 * Presents the drawn desktop icons to screen readers as accessible objects, though no widget
 * stands behind them. The area widget owns an array of these objects, and its accessible lists
 * them ahead of the real child widgets. showIcons brings the array in line with each picture: it
 * rebuilds the list when the names or their order change, and otherwise updates the objects in
 * place. It announces changes as signals, and readers then query states, index and extents from
 * the fields stored here.
 */
#include "platform/linux/atk_icons.hpp"

#include <gtk/gtk-a11y.h>

#include <cmath>
#include <string>

#include "base/translation.hpp"
#include "desktop/icon_grid.hpp"

namespace nivora {
namespace {

// One icon as screen readers see it.
struct IconObject {
    // GObject needs the parent instance first, so that a pointer to this struct is also a valid
    // AtkObject pointer; the structs below follow the same layout.
    AtkObject parent;
    Rect frame;    // window points
    Point origin;  // the window's top left, global
    bool selected;
    bool focused;
    // Position in the area's array, which is also the child index readers see.
    int index;
};

struct IconObjectClass {
    AtkObjectClass parent;
};

// The area holds its icon objects; its accessible hands them out.
struct IconArea {
    GtkFixed parent;
    // Owns one reference to each icon object.
    GPtrArray* icons;
};

struct IconAreaClass {
    GtkFixedClass parent;
};

struct IconAreaAccessible {
    GtkContainerAccessible parent;
};

struct IconAreaAccessibleClass {
    GtkContainerAccessibleClass parent;
};

GType iconObjectType();
GType iconAreaType();
GType iconAreaAccessibleType();

IconObject* asIcon(gpointer object) {
    return G_TYPE_CHECK_INSTANCE_CAST(object, iconObjectType(), IconObject);
}

IconArea* asArea(gpointer object) {
    return G_TYPE_CHECK_INSTANCE_CAST(object, iconAreaType(), IconArea);
}

// A parent class, for chaining up.
template <class Class>
Class* classOf(GType type) {
    // Peeking takes no reference and gives null for a class not yet loaded. The callers here run
    // on instances of derived types, whose existence keeps the parent class loaded.
    return static_cast<Class*>(g_type_class_peek(type));
}

// The parent's method returns a new set that passes to the caller. Six states hold for every icon;
// selected and focused follow the fields showIcons stores.
AtkStateSet* iconStates(AtkObject* object) {
    AtkStateSet* states = classOf<AtkObjectClass>(ATK_TYPE_OBJECT)->ref_state_set(object);
    const IconObject* icon = asIcon(object);
    for (AtkStateType state : {ATK_STATE_ENABLED, ATK_STATE_SENSITIVE, ATK_STATE_VISIBLE,
                               ATK_STATE_SHOWING, ATK_STATE_SELECTABLE, ATK_STATE_FOCUSABLE})
        atk_state_set_add_state(states, state);
    if (icon->selected) atk_state_set_add_state(states, ATK_STATE_SELECTED);
    if (icon->focused) atk_state_set_add_state(states, ATK_STATE_FOCUSED);
    return states;
}

gint iconIndex(AtkObject* object) {
    return asIcon(object)->index;
}

// Screen coordinates add the window's origin before rounding, so the sum is rounded once: a frame
// x of 10.4 in a window at 1920 gives 1930, and 10 for any other coordinate type.
void iconExtents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height,
                 AtkCoordType coordinates) {
    const IconObject* icon = asIcon(component);
    const bool screen = coordinates == ATK_XY_SCREEN;
    *x = int(std::lround(icon->frame.x + (screen ? icon->origin.x : 0)));
    *y = int(std::lround(icon->frame.y + (screen ? icon->origin.y : 0)));
    *width = int(std::lround(icon->frame.width));
    *height = int(std::lround(icon->frame.height));
}

GType iconObjectType() {
    // The lambda runs once, so the interface is added right after registration and before any icon
    // object can be made.
    static const GType type = [] {
        const GType made = g_type_register_static_simple(
            ATK_TYPE_OBJECT, "NivoraIconObject", sizeof(IconObjectClass),
            [](gpointer klass, gpointer) {
                auto* atk = static_cast<AtkObjectClass*>(klass);
                atk->ref_state_set = iconStates;
                atk->get_index_in_parent = iconIndex;
            },
            sizeof(IconObject), nullptr, GTypeFlags(0));
        const GInterfaceInfo component{[](gpointer iface, gpointer) {
                                           static_cast<AtkComponentIface*>(iface)->get_extents =
                                               iconExtents;
                                       },
                                       nullptr, nullptr};
        g_type_add_interface_static(made, ATK_TYPE_COMPONENT, &component);
        return made;
    }();
    return type;
}

GPtrArray* iconsOf(AtkObject* accessible) {
    GtkWidget* widget = gtk_accessible_get_widget(GTK_ACCESSIBLE(accessible));
    // An accessible can outlive its widget. It then has no icons, and the callers count zero.
    return widget ? asArea(widget)->icons : nullptr;
}

// The icons come first, then the widgets the area holds.
gint areaChildCount(AtkObject* accessible) {
    const GPtrArray* icons = iconsOf(accessible);
    return gint(icons ? icons->len : 0) +
           classOf<AtkObjectClass>(GTK_TYPE_CONTAINER_ACCESSIBLE)->get_n_children(accessible);
}

// Indexes past the icons are shifted for the container: with 3 icons, child 4 is the container's
// child 1. A negative index gives null.
AtkObject* areaChild(AtkObject* accessible, gint i) {
    const GPtrArray* icons = iconsOf(accessible);
    const gint count = gint(icons ? icons->len : 0);
    if (i < 0) return nullptr;
    // The caller receives a reference of its own, beside the one the array keeps.
    if (i < count) return ATK_OBJECT(g_object_ref(g_ptr_array_index(icons, guint(i))));
    return classOf<AtkObjectClass>(GTK_TYPE_CONTAINER_ACCESSIBLE)->ref_child(accessible, i - count);
}

GType iconAreaAccessibleType() {
    static const GType type = g_type_register_static_simple(
        GTK_TYPE_CONTAINER_ACCESSIBLE, "NivoraIconAreaAccessible", sizeof(IconAreaAccessibleClass),
        [](gpointer klass, gpointer) {
            auto* atk = static_cast<AtkObjectClass*>(klass);
            atk->get_n_children = areaChildCount;
            atk->ref_child = areaChild;
        },
        sizeof(IconAreaAccessible), nullptr, GTypeFlags(0));
    return type;
}

// Releasing the array drops its reference to each icon; chaining up then lets the base types
// release what they hold.
void finalizeArea(GObject* object) {
    g_ptr_array_unref(asArea(object)->icons);
    classOf<GObjectClass>(GTK_TYPE_FIXED)->finalize(object);
}

GType iconAreaType() {
    static const GType type = g_type_register_static_simple(
        GTK_TYPE_FIXED, "NivoraIconArea", sizeof(IconAreaClass),
        [](gpointer klass, gpointer) {
            static_cast<GObjectClass*>(klass)->finalize = finalizeArea;
            auto* widget = static_cast<GtkWidgetClass*>(klass);
            // GTK makes the accessible from this type when the widget is first asked for it, which
            // is how areaChildCount and areaChild come into use.
            gtk_widget_class_set_accessible_type(widget, iconAreaAccessibleType());
            gtk_widget_class_set_accessible_role(widget, ATK_ROLE_LAYERED_PANE);
        },
        sizeof(IconArea),
        [](GTypeInstance* instance, gpointer) {
            // The free function makes removal from the array, or the end of the array, drop the
            // icon's reference.
            reinterpret_cast<IconArea*>(instance)->icons =
                g_ptr_array_new_with_free_func(g_object_unref);
        },
        GTypeFlags(0));
    return type;
}

// Compares names by position only. A moved, selected or focused icon therefore keeps its object,
// and readers do not lose their place in the list.
bool sameEntries(const GPtrArray* icons, const LayerPicture& picture) {
    if (icons->len != picture.icons.size()) return false;
    for (guint i = 0; i < icons->len; ++i)
        if (atk_object_get_name(ATK_OBJECT(g_ptr_array_index(icons, i))) != picture.icons[i].name)
            return false;
    return true;
}

}  // namespace

// The widget comes back with a floating reference, which the container it is put into takes over.
GtkWidget* newIconArea() {
    GtkWidget* area = GTK_WIDGET(g_object_new(iconAreaType(), nullptr));
    atk_object_set_name(gtk_widget_get_accessible(area), _("Desktop"));
    return area;
}

void showIcons(GtkWidget* area, const LayerPicture& picture, Point origin) {
    GPtrArray* icons = asArea(area)->icons;
    AtkObject* pane = gtk_widget_get_accessible(area);
    // Icons that came, went or moved in the order: readers learn of a new list.
    if (!sameEntries(icons, picture)) {
        // Removal runs from the end so that the remaining indexes stay right: three icons go as 2,
        // 1, 0. The signal comes first, while the array still keeps the object alive.
        for (guint i = icons->len; i-- > 0;) {
            g_signal_emit_by_name(pane, "children-changed::remove", i, g_ptr_array_index(icons, i));
            g_ptr_array_remove_index(icons, i);
        }
        for (std::size_t i = 0; i < picture.icons.size(); ++i) {
            auto* object = ATK_OBJECT(g_object_new(iconObjectType(), nullptr));
            atk_object_initialize(object, nullptr);
            atk_object_set_role(object, ATK_ROLE_ICON);
            atk_object_set_name(object, picture.icons[i].name.c_str());
            atk_object_set_parent(object, pane);
            // The index and the array entry are set before the signal, so a reader that asks for
            // the new child at once finds it.
            asIcon(object)->index = int(i);
            // The array takes over the reference from g_object_new, so none is released here.
            g_ptr_array_add(icons, object);
            g_signal_emit_by_name(pane, "children-changed::add", guint(i), object);
        }
    }
    for (std::size_t i = 0; i < picture.icons.size(); ++i) {
        const DrawnIcon& drawn = picture.icons[i];
        IconObject* icon = asIcon(g_ptr_array_index(icons, guint(i)));
        // Position is stored before this icon's state changes are announced, so a reader that asks
        // for its extents in response gets the new ones.
        icon->frame = iconBounds(drawn.centre);
        icon->origin = origin;
        AtkObject* object = ATK_OBJECT(icon);
        // Only a difference is announced. New objects start zeroed, so after a rebuild just the
        // selected and focused icons are reported.
        if (icon->selected != drawn.selected) {
            icon->selected = drawn.selected;
            atk_object_notify_state_change(object, ATK_STATE_SELECTED, drawn.selected);
        }
        if (icon->focused != drawn.focused) {
            // Stored before the notification, so that iconStates already agrees with what is
            // announced.
            icon->focused = drawn.focused;
            atk_object_notify_state_change(object, ATK_STATE_FOCUSED, drawn.focused);
            // Where the keyboard went, for readers that follow the focus inside the pane.
            if (drawn.focused) g_signal_emit_by_name(pane, "active-descendant-changed", object);
        }
    }
}

}  // namespace nivora
