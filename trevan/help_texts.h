// The help screens' own texts, in UTF-8; the program draws them in KOI8-R.
#pragma once

#include <string_view>

namespace trevan::help_texts {

// The instruction page, one row a line: its row, its column and its one or two pieces.
struct InstructionRow {
  int row, column;
  std::string_view first, second;
};
inline constexpr InstructionRow kInstructionRows[] = {
    {1, 34, "ИНСТРУКЦИЯ", ""},
    {3, 13, "Вам будет пред'явлено 12 предложений на различное употреб-", ""},
    {4, 9, "ление глаголов SHOULD/WOULD. ", "Вы должны определить функцию"},
    {5, 9, "SHOULD/WOULD ", "и ввести ответ с помощью указателя."},
    {7, 13, "Вы сможете в любой момент прочитать теорию ", "по этому разде-"},
    {8, 10, "лу грамматики, если нажмете функциональную клавишу ", " F3"},
    {10, 13, "Вы получите примеры на различное употребление глаголов,", ""},
    {11, 9, "если установите указатель в соответствующую строку перечня", ""},
    {12, 9, "и нажмете функциональную клавишу", " F2"},
    {14, 13, "Данную инструкцию вы сможете вызывать по клавише F1.", ""},
};


// The example of each function on the examples screen: its picture (bank, slot, top-left) and
// its text rows, all at one column.
struct ExampleRow {
  int row;
  std::string_view text;
};
struct Example {
  int bank, slot, x, y;
  int column;
  ExampleRow rows[4];
  int rowCount;
};
inline constexpr Example kExamples[] = {
    {1,
     2800,
     99,
     55,
     18,
     {{21, "Mummy said that Dad would come back on Sunday."},
      {22, "Мама сказала, что папа вернется в воскресенье."}},
     2},
    {1,
     0,
     64,
     55,
     39,
     {{14, "If I wasn't ill,I would play tennis now."},
      {16, "Если бы я не был болен,я бы играл сейчас"},
      {17, "в теннис."}},
     3},
    {1,
     5600,
     64,
     55,
     39,
     {{15, " You shouldn't meet him any more!"}, {17, "Ты не должна больше с ним встречаться!"}},
     2},
    {2,
     1400,
     64,
     55,
     39,
     {{10, "I gave the crocodile some grass,"},
      {11, "but he WOULDN'T eat it."},
      {13, "Я дал крокодилу травки, однако"},
      {14, "он не ел ее."}},
     4},
    {2,
     2800,
     164,
     55,
     26,
     {{21, "Would you like to have a dance?"}, {22, "Не хотите ли потанцевать?"}},
     2},
    {1,
     1400,
     219,
     55,
     14,
     {{21, "If only the postman would bring me a letter from Paris!"},
      {23, "Если бы только почтальон принес мне письмо из Парижа!"}},
     2},
};

// The closing line of the theory pages.
inline constexpr std::string_view kTheoryEnd = "К О Н Е Ц   Т Е О Р И И ";

}  // namespace trevan::help_texts
