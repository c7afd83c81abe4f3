// Lets tests reach NIRDEL's subroutines and state.
#pragma once

#include <string>
#include <tuple>
#include <utility>

#include "nirdel/nirdel.h"

namespace nirdel {

struct NirdelProbe {
  Nirdel& n;

  // PrintWrapped of `text` (program bytes) from x, y with its width and row limit; gives the y
  // it leaves.
  int PrintWrapped(std::string text, int x, int y, int width, int lines) {
    n.printText = std::move(text);
    n.SetLayout(x, y, width, lines);
    n.PrintWrapped();
    return n.printY;
  }
  void DrawAphorismScreen() { n.DrawAphorismScreen(); }
  void ChooseSpeaker() { n.ChooseSpeaker(); }
  void PraiseAnswer() { n.PraiseAnswer(); }
  void BlameAnswer() { n.BlameAnswer(); }
  void WaitAnyKey() { n.WaitAnyKey(); }
  void RunFromOnceMore() { n.RunFrom(Nirdel::Entry::AskOnceMore); }

  int itemNumber() const { return n.itemNumber; }
  int frameDrawn() const { return n.frameDrawn; }
  int chosenSide() const { return n.chosenSide; }
  int pointerX() const { return n.pointerX; }
  const std::string& feedback() const { return n.feedback; }
  // The print parameters and the pointer, which the dictionary must leave as they were.
  auto State() const {
    return std::make_tuple(n.printText, n.printX, n.printY, n.wrapWidth, n.maxLines, n.chosenSide,
                           n.pointerX);
  }
};

}  // namespace nirdel
