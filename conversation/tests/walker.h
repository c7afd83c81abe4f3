// The branch walker: drives a program on the scripted host down every answer of every node of a
// script and reports each text that was not printed whole inside its box or not wholly cleared
// by a clearing after it, each ending line outside the comment box, and each picture outside its
// slot or the picture area.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "conversation/tests/replay.h"

namespace conversation {

// The answers of one way through a question: from a main question to the next main question or
// to an ending, the answer taken at each node that reads one.
struct QuestionPath {
  std::vector<int> answers;
  int nextMain = kClosingMelody;
};

inline int AnswerCount(const Settings& s, const DialogueNode& node) {
  if (s.program == Program::Gasten) return 2;
  return node.kind == NodeKind::MainQuestion ? static_cast<int>(node.options.size()) : 2;
}

inline void CollectPaths(const Settings& s, const Script& script, int node,
                         std::vector<int>& answers, std::vector<QuestionPath>& paths) {
  const DialogueNode& n = script.at(static_cast<std::size_t>(node));
  if (n.kind == NodeKind::MainQuestion && !answers.empty()) {
    paths.push_back({answers, node});
    return;
  }
  if (n.kind == NodeKind::Ending) {
    paths.push_back({answers, kClosingMelody});
    return;
  }
  if (n.kind == NodeKind::Remark) {
    paths.push_back({answers, n.next[0]});
    return;
  }
  for (int a = 0; a < AnswerCount(s, n); ++a) {
    answers.push_back(a);
    CollectPaths(s, script, n.next.at(static_cast<std::size_t>(a)), answers, paths);
    answers.pop_back();
  }
}

inline std::string AnswerKey(Program p, int answer) {
  static const char* const kLundar[] = {"\"a\"", "\"b\"", "\"c\""};
  static const char* const kGasten[] = {"\"y\"", "\"n\""};
  return p == Program::Lundar ? kLundar[answer] : kGasten[answer];
}

// Checks the prints, lines and pictures of a finished run; appends what is wrong to `faults`.
inline void CheckRun(Replay& run, const std::string& way, std::vector<std::string>& faults) {
  ConversationProbe probe = run.probe();
  const Settings& s = probe.settings();
  const auto inBox = [](const TextBox& box, int row, int column, int length) {
    return row >= box.firstRow && row <= box.lastRow && column >= box.firstColumn &&
           column + length - 1 <= box.lastColumn;
  };
  for (const PrintRecord& print : probe.prints()) {
    const std::string where = way + ": the text at row " + std::to_string(print.firstRow);
    if (static_cast<int>(print.rows.size()) < print.wholeRows) faults.push_back(where + " is cut");
    if (print.emptied) faults.push_back(where + " has a word longer than its width");
    const TextBox& box = print.firstRow < s.commentBox.firstRow ? s.questionBox : s.commentBox;
    for (std::size_t i = 0; i < print.rows.size(); ++i) {
      const int row = print.firstRow + static_cast<int>(i) * print.rowStep;
      if (!inBox(box, row, print.column, static_cast<int>(print.rows[i].size()))) {
        faults.push_back(where + " leaves its box on row " + std::to_string(row));
      }
    }
  }
  // A clearing short of a line's last pixels leaves them on the screen: every text line that
  // stands in a cleared area since the clearing before must end inside it.
  const std::vector<PrintRecord>& prints = probe.prints();
  const std::vector<ClearRecord>& clears = probe.clears();
  for (std::size_t c = 0; c < clears.size(); ++c) {
    const Rect& area = clears[c].area;
    const std::size_t from = c == 0 ? 0 : clears[c - 1].prints;
    for (std::size_t p = from; p < clears[c].prints; ++p) {
      const PrintRecord& print = prints[p];
      for (std::size_t i = 0; i < print.rows.size(); ++i) {
        const int row = print.firstRow + static_cast<int>(i) * print.rowStep;
        const int top = (row - 1) * 8, bottom = row * 8 - 1;
        const int right = (print.column - 1 + static_cast<int>(print.rows[i].size())) * 8 - 1;
        if (print.rows[i].empty() || bottom < area.y1 || top > area.y2) continue;
        if (right > area.x2) {
          faults.push_back(way + ": the text at row " + std::to_string(print.firstRow) +
                           " keeps pixels past x " + std::to_string(area.x2) + " on row " +
                           std::to_string(row) + " when the box is cleared");
        }
      }
    }
  }
  for (const LineRecord& line : probe.fixedLines()) {
    if (!inBox(s.commentBox, line.row, line.column, line.length)) {
      faults.push_back(way + ": the line at row " + std::to_string(line.row) +
                       " leaves the comment box");
    }
  }
  for (const PasteRecord& paste : probe.pastes()) {
    const std::span<const std::uint8_t> slot = probe.Slot(paste.bank, paste.slot);
    const int width = (slot[0] | slot[1] << 8) / 2;
    const int height = slot[2] | slot[3] << 8;
    const Rect& area = s.pictureArea;
    // LUNDAR's one picture pasted a pixel left of the others may use that column.
    const int left = std::abs(paste.at.x - area.x1) <= 1 ? std::min(area.x1, paste.at.x) : area.x1;
    if (paste.at.x < left || paste.at.y < area.y1 || paste.at.x + width - 1 > area.x2 ||
        paste.at.y + height - 1 > area.y2) {
      faults.push_back(way + ": the picture of bank " + std::to_string(paste.bank) + ", slot " +
                       std::to_string(paste.slot) + " leaves the picture area");
    }
  }
  if (run.m.scrollCount() != 0) faults.push_back(way + ": the screen scrolled");
}

// Walks every answer of every node, question by question: run r takes, at each main question,
// its r-th way through (the last one once they run out). Gives the faults found; an answer never
// taken is one too.
inline std::vector<std::string> WalkBranches(
    Program p, const Script& script, const std::string& name = "Maximilian",
    const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& files = {}) {
  std::vector<std::string> faults;
  if (script.empty()) return faults;
  const Settings& s = SettingsOf(p);
  std::set<std::pair<int, int>> taken;
  std::set<std::pair<int, int>> all;
  for (std::size_t i = 0; i < script.size(); ++i) {
    const DialogueNode& n = script[i];
    if (n.kind == NodeKind::MainQuestion || n.kind == NodeKind::FollowUp) {
      for (int a = 0; a < AnswerCount(s, n); ++a) all.insert({static_cast<int>(i), a});
    }
  }
  for (std::size_t run = 0;; ++run) {
    std::string keys = OpeningKeys(name);
    std::string way;
    bool more = false;
    for (int main = 0; main != kClosingMelody;) {
      std::vector<int> answers;
      std::vector<QuestionPath> paths;
      CollectPaths(s, script, main, answers, paths);
      const QuestionPath& path = paths[std::min(run, paths.size() - 1)];
      more = more || run + 1 < paths.size();
      int node = main;
      for (const int a : path.answers) {
        keys += " " + AnswerKey(p, a);
        way += AnswerKey(p, a).substr(1, 1);
        taken.insert({node, a});
        node = script[static_cast<std::size_t>(node)].next.at(static_cast<std::size_t>(a));
      }
      if (script[static_cast<std::size_t>(node)].kind == NodeKind::Remark) keys += " <Space>";
      way += "/";
      main = path.nextMain;
    }
    // The closing melody's key, then no to once more.
    keys += " <Space> \"n\"";
    host::ScriptedHost h(GC_DATA_DIR);
    for (const auto& [file, bytes] : files) h.SetFile(file, bytes);
    Replay replay(p, keys, script, &h);
    if (replay.result.status != 0 || replay.result.scriptEnded) {
      faults.push_back(way + ": the run did not end at the farewell (" + replay.result.fatalReport +
                       ")");
    }
    CheckRun(replay, way, faults);
    if (!more) break;
  }
  for (const auto& [node, answer] : all) {
    if (taken.count({node, answer}) == 0) {
      faults.push_back("node " + std::to_string(node) + ": answer " + std::to_string(answer) +
                       " was never taken");
    }
  }
  return faults;
}

}  // namespace conversation
