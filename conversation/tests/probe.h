// Lets tests reach the conversation engine's subroutines and state.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "conversation/conversation.h"

namespace conversation {

struct ConversationProbe {
  Conversation& c;

  void DrawDialogueScreen() { c.DrawDialogueScreen(); }
  void ClearTextBoxes() { c.ClearTextBoxes(); }
  void ClearCommentBox() { c.ClearCommentBox(); }
  // PrintWrapped of a code-page text from `row` with the given width and lines.
  void PrintWrapped(std::string text, int row, int width, int lines) {
    c.printText = std::move(text);
    c.textRow = row;
    c.wrapWidth = width;
    c.maxLines = lines;
    c.PrintWrapped();
  }
  void PrintOptionWrapped(std::string text, int row, int lines) {
    c.printText = std::move(text);
    c.textRow = row;
    c.maxLines = lines;
    c.PrintOptionWrapped();
  }
  void ShowOption(int letter, std::string_view utf8, int row) {
    c.textRow = row;
    c.maxLines = 6;
    c.ShowOption(letter, utf8);
  }
  void ShowPicture(int bank, int slot, lesson::PastePlace at) { c.ShowPicture(bank, slot, at); }
  void LoadBanks() {
    for (std::size_t i = 0; i < c.banks.size(); ++i) c.banks[i].Load(c.m, c.s.banks[i].file);
  }
  void FlashLamp(int lamp) { c.FlashLamp(lamp); }
  void FillPlate(const Plate& plate, int paint) { c.FillPlate(plate, paint); }
  void ReadChoiceAB() { c.ReadChoiceAB(); }
  void ReadChoiceABC() { c.ReadChoiceABC(); }
  void ReadChoiceYN() { c.ReadChoiceYN(); }
  void EnableFunctionKeys() { c.EnableFunctionKeys(); }
  void DisableFunctionKeys() { c.DisableFunctionKeys(); }

  int textRow() const { return c.textRow; }
  int wrapWidth() const { return c.wrapWidth; }
  int chosen() const { return c.chosenA * 1 + c.chosenB * 2 + c.chosenC * 4; }
  int answered() const { return c.answeredYes * 1 + c.answeredNo * 2; }
  const std::string& userName() const { return c.userName; }
  int phrasingFlag() const { return c.phrasingFlag; }
  const std::vector<PrintRecord>& prints() const { return c.prints; }
  const std::vector<PasteRecord>& pastes() const { return c.pastes; }
  const std::vector<LineRecord>& fixedLines() const { return c.fixedLines; }
  const std::vector<ClearRecord>& clears() const { return c.clears; }
  const std::vector<int>& visited() const { return c.visited; }
  std::span<const std::uint8_t> Slot(int bank, int slot) const {
    const std::size_t b = static_cast<std::size_t>(bank);
    return c.banks.at(b).Slot(slot * c.s.banks.at(b).slotWords);
  }
  const Settings& settings() const { return c.s; }
  // The screen the dictionary keeps, put back onto a cleared screen.
  void PasteSavedScreen() {
    c.m.ClearScreen();
    c.screenSave.PasteOnto(c.m);
  }
};

}  // namespace conversation
