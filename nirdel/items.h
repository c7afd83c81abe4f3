// The eighteen aphorisms, in the order they are presented, as UTF-8; the program draws them in
// code page 866.
#pragma once

#include <array>
#include <string_view>

namespace nirdel {

// A dotted underline: a dot every third pixel from firstX to lastX on pixel row y.
struct UnderlineSpan {
  int y = 0, firstX = 0, lastX = 0;
};

// Which speaker would more likely have said the aphorism.
enum class Side { Left, Right, Either };

struct AphorismItem {
  std::string_view aphorism;
  std::array<UnderlineSpan, 3> spans;  // the first spanCount are used
  int spanCount = 0;
  std::string_view leftCandidate;
  std::string_view rightCandidate;
  Side rightSide = Side::Either;
  std::string_view translation;
};

inline constexpr std::array<AphorismItem, 18> kAphorisms = {{
    // 1: underlined to learn
    {"It is never too late to learn.",
     {{{17, 248, 311}}},
     1,
     "студент - второгодник",
     "студент, желающий как можно скорее стать специалистом",
     Side::Either,
     "Учиться никогда не поздно."},
    // 2: underlined to be endured; to be; enjoyed
    {"In this life much is to be endured, and little to be enjoyed.",
     {{{17, 252, 345}, {17, 460, 493}, {25, 82, 133}}},
     3,
     "человек,наслаждающийся жизнью",
     "человек,разочаровавшийся в жизни",
     Side::Right,
     "В жизни многое приходится терпеть и немногому радоваться."},
    // 3: underlined to be great; to be human
    // The names are ours: a conqueror, and the novelist who set simple humanity above
    // greatness.
    {"It's great to be great, but it's greater to be human.",
     {{{17, 172, 253}, {17, 412, 493}}},
     2,
     "Наполеон Бонапарт",
     "Лев Толстой",
     Side::Right,
     "Прекрасно быть великим, но еще прекраснее быть просто человеком."},
    // 4: underlined to err; to forgive
    {"It is human to err, but it is divine to forgive.",
     {{{17, 178, 220}, {17, 379, 454}}},
     2,
     "человек,готовый простить другим их ошибки",
     "человек,не прощающий другим их ошибок",
     Side::Left,
     "Человеку свойственно ошибаться, но богу свойственно прощать."},
    // 5: underlined to teach; to be taught
    {"For every person wishing to teach there are thirty not wanting to be taught.",
     {{{17, 284, 341}, {25, 148, 238}}},
     2,
     "увлеченный педагог",
     "скептик,разочаровавшийся в педагогике",
     Side::Right,
     "На каждого желающего учить приходится тридцать не желающих, чтобы их учили."},
    // 6: underlined to do
    {"Nothing is impossible for a man who doesn't have to do it himself.",
     {{{17, 476, 509}}},
     1,
     "энтузиаст,которому все по плечу",
     "человек,испытавший неудачи в жизни",
     Side::Right,
     "Нет ничего невозможного для человека, которому не приходится делать это самому."},
    // 7: underlined to; have read; to read
    {"Classical literature is something that everybody wants to have read and nobody wants to "
     "read.",
     {{{17, 523, 535}, {25, 82, 151}, {25, 298, 349}}},
     3,
     "страстный любитель классической литературы",
     "поклонник детективов",
     Side::Either,
     "Каждый хочет похвастаться знанием классической литературы, но никто не хочет ее читать."},
    // 8: underlined to have
    // The name is ours: the teller of tall tales, the less likely speaker.
    {"A liar ought to have a good memory.",
     {{{17, 188, 236}}},
     1,
     "никогда не лгущий человек",
     "барон Мюнхгаузен",
     Side::Left,
     "Лгуну следует иметь хорошую память."},
    // 9: underlined to have; to be
    {"The only way to have a friend is to be one.",
     {{{17, 188, 236}, {17, 347, 380}}},
     2,
     "эгоист",
     "человек, дорожащий дружбой",
     Side::Right,
     "Единственный способ иметь друга - быть другом самому."},
    // 10: underlined to hurt
    {"Those have most power to hurt us, that we love.",
     {{{17, 260, 308}}},
     1,
     "человек,у которого прекрасные отношения с близкими",
     "человек,потерпевший обиду от своих близких",
     Side::Right,
     "Тот может причинить нам самую сильную боль, кого мы любим."},
    // 11: underlined to win; to make
    {"The way to win an atomic war is to make certain it never starts.",
     {{{17, 148, 187}, {17, 341, 389}}},
     2,
     "ученый - физик",
     "политик - ястреб",
     Side::Left,
     "Выиграть атомную войну можно лишь не допустив ее."},
    // 12: underlined to live; to eat
    {"Eat to live, don't live to eat.",
     {{{17, 115, 166}, {17, 275, 317}}},
     2,
     "чревоугодник",
     "философ",
     Side::Right,
     "Ешь для того чтобы жить, а не живи для того,чтобы есть."},
    // 13: underlined to be wanted; to be wanted
    {"It's better to be wanted for murder, than not to be wanted at all.",
     {{{17, 179, 269}, {17, 452, 542}}},
     2,
     "человек,жаждущий славы",
     "отшельник",
     Side::Left,
     "Лучше прослыть убийцей, чем остаться никому не известным."},
    // 14: underlined to be hanged
    {"If you are born to be hanged then you will never be drowned.",
     {{{17, 212, 302}}},
     1,
     "фаталист",
     "человек,считающий,что его судьба зависит от него самого",
     Side::Left,
     "Кому суждено быть повешенным, того не утопят."},
    // 15: underlined to repeat
    {"Those who cannot remember the past are condemned to repeat it.",
     {{{17, 474, 540}}},
     1,
     "человек,не привыкший оглядываться назад",
     "человек,ценящий уроки прошлого",
     Side::Right,
     "Тот, кто забывает о прошлом, обречен на его повторение."},
    // 16: underlined to have loved; to have loved
    {"It's better to have loved and lost than never to have loved at all.",
     {{{17, 181, 277}, {17, 450, 549}}},
     2,
     "романтик,верящий в любовь",
     "'сухарь',ценящий покой",
     Side::Left,
     "Лучше потерпеть неудачу в любви, чем никогда не любить."},
    // 17: underlined to admire
    {"The secret of happiness is to admire without desiring.",
     {{{17, 298, 367}}},
     1,
     "любитель 'шикарной жизни'",
     "философ-буддист",
     Side::Right,
     "Секрет счастья - восхищаться, не желая."},
    // 18: underlined to change; to; change
    {"When it is not necessary to change, it is necessary not to change.",
     {{{17, 282, 351}, {17, 530, 542}, {25, 82, 127}}},
     3,
     "консерватор",
     "реформатор",
     Side::Left,
     "Если что-то можно не менять, нужно не менять."},
}};

}  // namespace nirdel
