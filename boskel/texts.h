// BOSKEL's own texts, in UTF-8; the program draws them in KOI8-R.
#pragma once

#include <string_view>

namespace boskel::texts {

inline constexpr std::string_view kKeyLine =
    "F2 - ТЕОРИЯ        F3 - СТАТИСТИКА        F4 - М Е Н Ю  ";
inline constexpr std::string_view kPressEnter = "Для продолжения нажмите,пожалуйста,ВВОД";
inline constexpr std::string_view kMenuPrompt1 = "Установите указатель с помощью клавиш     ";
inline constexpr std::string_view kMenuPrompt2 = "ВВЕРХ-ВНИЗ и нажмите ВВОД";
inline constexpr std::string_view kMenuHeading = "УКАЖИТЕ, С ЧЕМ ВЫ ХОТИТЕ РАБОТАТЬ:";
inline constexpr std::string_view kEntry1 = "1. Указать пропущенное сказуемое";
inline constexpr std::string_view kEntry2 = "2. Указать правильный перевод на русский язык";
inline constexpr std::string_view kEntry3 = "3. Поставить инфинитив в нужную форму";
inline constexpr std::string_view kEntry4 = "4. Составить перевод на английский язык из заготовок";
inline constexpr std::string_view kEntry5 = "5. Ответить на вопрос, набрав сказуемое";
inline constexpr std::string_view kEntry6 = "6. Найти в тексте условные предложения";
inline constexpr std::string_view kEntry7 = "7. Перефразировать предложение и ввести его";
inline constexpr std::string_view kEntry8 = "8. ТЕОРИЯ";
inline constexpr std::string_view kEntry9 = "9. КОНЕЦ РАБОТЫ";
inline constexpr std::string_view kPraise1 = "Очень хорошо!";
inline constexpr std::string_view kPraise2 = "Правильно!";
inline constexpr std::string_view kPraise3 = "Хорошо!";
inline constexpr std::string_view kPraise4 = "Отлично ! ";
inline constexpr std::string_view kBlame1 = "Неправильно!";
inline constexpr std::string_view kBlame2 = "Неверно!";
inline constexpr std::string_view kTask = "Задание ";
inline constexpr std::string_view kPresented = "Пред'явлено предложений: ";
inline constexpr std::string_view kStatCorrect = "Выполнено правильно:     ";
inline constexpr std::string_view kStatFailed = "Неудачных попыток:       ";
inline constexpr std::string_view kAllResults = "Результаты по всем заданиям ";
inline constexpr std::string_view kExerciseNumbers =
    "Номер упражнения       :     1    2    3    4    5    6    7";
inline constexpr std::string_view kTableCorrect = "Выполнено правильно    : ";
inline constexpr std::string_view kTableFailed = "Неудачных попыток      : ";
inline constexpr std::string_view kAttemptsLabel = "Количество попыток";
inline constexpr std::string_view kAttemptsRow = "   в задании           : ";
inline constexpr std::string_view kAttemptsAllowed = "    2    1    2    -    2    3    2";
inline constexpr std::string_view kEx1Instruction =
    "Укажите нужную форму глагола, пользуясь клавишами ВВЕРХ/ВНИЗ.\\\\          Установив "
    "указатель, нажмите клавишу ВВОД";
inline constexpr std::string_view kTryAgain = "Ответьте,пожалуйста,еще раз!";
inline constexpr std::string_view kRightAnswer = "Правильный ответ: ";
inline constexpr std::string_view kOr = "  или\\";

// Exercise 2.
inline constexpr std::string_view kEx2Instruction =
    "Укажите клавишей => или <= нужный перевод,затем нажмите ВВОД";
inline constexpr std::string_view kUnrealNote =
    "Это нереальное условное предложение. Переводится глаголом\\в сослагательном наклонении.";
inline constexpr std::string_view kRealNote =
    "Это реальное условное предложение.Переводится без частицы 'бы'.\\";
inline constexpr std::string_view kPressKeyLine = "\\                 Для продолжения нажмите ВВОД";

inline constexpr std::string_view kEx3Instruction =
    "Поставьте заданный глагол в нужную форму сослагательного\\наклонения. Набрав ответ,нажмите "
    "ВВОД.";
inline constexpr std::string_view kResponse = "Response:";
inline constexpr std::string_view kTryAgainTyped = "Попробуйте ответить еще раз !";
inline constexpr std::string_view kAcceptedForms = "Варианты правильных ответов :";
// Exercise 4.
inline constexpr std::string_view kEx4Instruction =
    "Составьте перевод из заготовок. С помощью клавиш  со стрелками\\ установите -> напротив "
    "нужной заготовки, затем нажмите ВВОД. \\На экране будет высвечиваться только правильный "
    "перевод.";
inline constexpr std::string_view kEx5Instruction =
    "Ответьте на вопросы, используя слова, данные в скобках.\\Вставьте вместо пропуска сказуемое и "
    "сразу нажмите ВВОД.";
inline constexpr std::string_view kGap = "   .  .  .              ";
inline constexpr std::string_view kCorrectYourAnswer =
    "Пользуясь клавишей <--  исправьте ваш ответ и нажмите ВВОД!";
inline constexpr std::string_view kRightAnswerLine = "Правильный ответ:\\";
inline constexpr std::string_view kOrLine = "или\\";
inline constexpr std::string_view kOpeningQuestion =
    "What would you do if you had a headache?\\( take an aspirin )";
inline constexpr std::string_view kOpeningSubject = "I";
inline constexpr std::string_view kOpeningRest = "an aspirin";
inline constexpr std::string_view kOpeningPredicate1 = "would take";
inline constexpr std::string_view kOpeningPredicate2 = "should take";

// Exercise 7.
inline constexpr std::string_view kEx7Instruction =
    "Перефразируйте данные предложения,чтобы в ответе были слова:\\ЕСЛИ БЫ  ... ТОГДА БЫ  ...  "
    "Набрав ответ,нажмите ВВОД.";
inline constexpr std::string_view kEx7KeyLine =
    "F1- ПЕРЕВОД    F2- ТЕОРИЯ    F3- СТАТИСТИКА    F4- МЕНЮ";
inline constexpr std::string_view kEx7SampleHeading = " О Б Р А З Е Ц :";
inline constexpr std::string_view kEx7Sample =
    "I WILL NOT GO TO MOSCOW NEXT MONTH BECAUSE I WILL NOT FINISH\\MY EXPERIMENT.\\\\\\\\\\IF I "
    "FINISHED MY EXPERIMENT I WOULD GO TO MOSCOW NEXT MONTH.";
inline constexpr std::string_view kEx7SampleTranslation =
    "ЕСЛИ БЫ Я ЗАКОНЧИЛ ЭКСПЕРИМЕНТ, Я БЫ ПОЕХАЛ В МОСКВУ В\\СЛЕДУЮЩЕМ МЕСЯЦЕ.";
inline constexpr std::string_view kEx7YourAnswer = "Ваш ответ - перефразированное предложение:";
inline constexpr std::string_view kEx7TranslationOnF1 =
    "Нажав F1, вы получите русский перевод ожидаемого предложения.";
inline constexpr std::string_view kEx7CorrectYourAnswer =
    "Пользуясь клавишей  <---  исправьте ваш ответ и нажмите ВВОД";
inline constexpr std::string_view kEx7RightAnswer = "Правильный ответ:";

}  // namespace boskel::texts
