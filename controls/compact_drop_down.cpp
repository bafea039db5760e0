/*
 * On GTK 3, lowers the closed height of drop-down lists by installing a screen-wide CSS rule once
 * and tagging each list with the style class it targets; other toolkits are left as they are.
 */
#include "controls/compact_drop_down.h"

#include <wx/choice.h>

#ifdef __WXGTK3__
#include <gtk/gtk.h>
#endif

namespace {

#ifdef __WXGTK3__
// The style class our compact lists carry; the rule below applies to them only.
constexpr const char* kCompactClass = "morfello-compact";
constexpr const char* kCompactCss = "combobox.morfello-compact button.combo {"
                                    "  min-height: 0; padding-top: 1px; padding-bottom: 1px; }";

void InstallCompactRule()
{
    // The flag is set even when the CSS fails to load, so a bad rule is not retried; without a
    // screen, a later call tries again.
    static bool installed = false;
    if (installed)
        return;
    GdkScreen* screen = gdk_screen_get_default();
    if (!screen)
        return;
    GtkCssProvider* provider = gtk_css_provider_new();
    if (gtk_css_provider_load_from_data(provider, kCompactCss, -1, nullptr))
        gtk_style_context_add_provider_for_screen(screen, GTK_STYLE_PROVIDER(provider),
                                                  GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(provider);
    installed = true;
}
#endif

} // namespace

void UseCompactHeight(wxChoice* list)
{
    if (!list)
        return;
#ifdef __WXGTK3__
    InstallCompactRule();
    if (GtkWidget* widget = list->GetHandle())
        gtk_style_context_add_class(gtk_widget_get_style_context(widget), kCompactClass);
    // The cached best size predates the new style, so it is measured again.
    list->InvalidateBestSize();
#endif
}
