#include "folder_access/folder_dialog.h"

#include <gtk/gtk.h>

#include <memory>
#include <string>
#include <utility>

#include "common/file_chooser_gtk.h"
#include "folder_access/messages.h"

namespace morvenna::folder_access {

namespace {

DialogAnswer to_dialog_answer(ChooserOutcome outcome) {
    switch (outcome.end) {
        case ChooserEnd::Chosen: return DialogChosen{std::move(outcome.path)};
        case ChooserEnd::Cancelled: return DialogCancelled{};
        case ChooserEnd::NotLocal: return DialogFailed{DIALOG_NOT_LOCAL};
        case ChooserEnd::NoAnswer: break;
    }
    return DialogFailed{DIALOG_NO_ANSWER};
}

}  // namespace

FolderDialog make_gtk_folder_dialog(GtkWindow* parent) {
    auto weak_parent = std::make_shared<WeakWindow>(parent);
    return [weak_parent](std::string title, std::function<void(DialogAnswer)> answer) {
        show_file_chooser(weak_parent,
                          ChooserSetup{std::move(title), GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, "_Wybierz", {}},
                          [answer = std::move(answer)](ChooserOutcome outcome) {
                              answer(to_dialog_answer(std::move(outcome)));
                          });
    };
}

}  // namespace morvenna::folder_access
