/*
 * Fills one layout of title, code and note with either a save code or a plain message, and its
 * back button shows the pause panel; a field left unset in the editor is skipped.
 */
#include "game/Ui/SaveCodePanel.h"

#include "base/Ui/UiManager.h"
#include "game/SaveCode.h"
#include "game/Ui/PausePanel.h"

void SaveCodePanel::OnCreate() {
    if (backButton) backButton->onClick().AddListener({this, &SaveCodePanel::BackClicked});
}

void SaveCodePanel::ShowCode(const std::string& code) {
    if (titleText) titleText->SetText("Save code");
    // Two lines of three groups: six would not fit a phone held upright.
    std::string grouped = SaveCode::Grouped(code);
    // Three groups of four and the two separators between them take 14 characters, so index 14 is
    // the separator after the third group.
    if (grouped.size() > 14) grouped[14] = '\n';
    if (codeText) codeText->SetText(grouped);
    if (noteText) noteText->SetText("Write it down. On another device,\nPause > Load code brings this game there.");
}

void SaveCodePanel::ShowMessage(const std::string& title, const std::string& text) {
    if (titleText) titleText->SetText(title);
    if (codeText) codeText->SetText("");
    if (noteText) noteText->SetText(text);
}

void SaveCodePanel::BackClicked() {
    if (auto* ui = Torvin::Base::UiManager::Instance().Get()) ui->ShowPanel<PausePanel>();
}
