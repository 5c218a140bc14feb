/*
 * Builds the GTK SaveDialog: each call sets up a save-mode chooser from the request and hands it
 * to show_file_chooser, whose outcome is mapped to one SaveDialogAnswer for the caller's callback.
 */
#include "file_export/save_dialog.h"

#include <gtk/gtk.h>

#include <memory>
#include <string>
#include <utility>

#include "common/file_chooser_gtk.h"

namespace morvenna::file_export {

namespace {

// NoAnswer and any other value fall through to the no-answer failure, so every outcome maps to an
// answer.
SaveDialogAnswer to_save_answer(ChooserOutcome outcome) {
    switch (outcome.end) {
        case ChooserEnd::Chosen: return SaveChosen{std::move(outcome.path)};
        case ChooserEnd::Cancelled: return SaveCancelled{};
        case ChooserEnd::NotLocal: return SaveDialogFailed{SAVE_DIALOG_NOT_LOCAL};
        case ChooserEnd::NoAnswer: break;
    }
    return SaveDialogFailed{SAVE_DIALOG_NO_ANSWER};
}

}  // namespace

SaveDialog make_gtk_save_dialog(GtkWindow* parent) {
    auto weak_parent = std::make_shared<WeakWindow>(parent);
    return [weak_parent](SaveDialogRequest request, std::function<void(SaveDialogAnswer)> answer) {
        // Name and filter are copied because configure runs later, once the chooser exists, while
        // the request's title is moved into the setup.
        auto configure = [name = request.suggested_name, filter = request.filter](GtkFileChooser* chooser) {
            gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
            gtk_file_chooser_set_current_name(chooser, name.c_str());
            if (filter) {
                GtkFileFilter* gtk_filter = gtk_file_filter_new();
                gtk_file_filter_set_name(gtk_filter, filter->label.c_str());
                // The glob makes a file named "a.PNG" match the "png" filter too.
                gtk_file_filter_add_pattern(gtk_filter, case_blind_pattern(filter->extension).c_str());
                gtk_file_chooser_add_filter(chooser, gtk_filter);  // the chooser takes the floating reference
            }
        };
        show_file_chooser(weak_parent,
                          ChooserSetup{std::move(request.title), GTK_FILE_CHOOSER_ACTION_SAVE, "_Zapisz",
                                       std::move(configure)},
                          [answer = std::move(answer)](ChooserOutcome outcome) {
                              answer(to_save_answer(std::move(outcome)));
                          });
    };
}

}  // namespace morvenna::file_export
