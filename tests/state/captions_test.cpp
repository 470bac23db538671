/*
 * Pins the wording of the game's texts in Globals. A caption is a pair, Portuguese at index 0 and
 * English at 1; a help page is one list holding the Portuguese paragraphs first and then as many
 * English ones. Code that picks a language by index or by half depends on this layout.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/globals.h"

namespace {

// Accented letters spelt as UTF-8 bytes, so the check does not depend on this file's encoding.
TEST(Captions, SpotChecksByteForByteInBothLanguages) {
  struct Case {
    const std::array<std::string, 2>& caption;
    std::string portuguese;
    std::string english;
  };
  // Some literals are cut right after an escape: a hex escape takes in every hex digit that
  // follows, so the E of "ES" would otherwise become part of \x95.
  const Case cases[] = {
      {Globals::captionCoins, " MOEDAS", " COINS"},
      {Globals::captionOptions,
       "OP\xC3\x87\xC3\x95"
       "ES",
       "OPTIONS"},
      {Globals::captionNo, "N\xC3\x83O", "NO"},
      {Globals::captionLevel, "N\xC3\x8DVEL ", "LEVEL "},
      {Globals::captionWantBuy, "COMPRAR ESTE PACOTE POR ", "BUY THIS PACKAGE FOR "},
      {Globals::captionVictory, "PARAB\xC3\x89NS!\n\nVOC\xC3\x8A GANHOU ",
       "CONGRATULATIONS!\n\nYOU HAVE EARNED "},
      {Globals::captionBackMenu2,
       "VOLTAR PARA O MENU?\n\nVOC\xC3\x8A PODER\xC3\x81 CONTINUAR ESSE JOGO MAIS TARDE ACESSANDO "
       "A OP\xC3\x87\xC3\x83O 'CONTINUAR' DO MENU.",
       "BACK TO THE MENU?\n\nYOU MAY CONTINUE THIS GAME LATER ACCESSING THE OPTION 'RESUME GAME' "
       "FROM MENU."},
      {Globals::captionLostLastLevel,
       "VOC\xC3\x8A QUER INICIAR UM NOVO JOGO E PERDER O \xC3\x9ALTIMO JOGO SALVO?",
       "DO YOU WANT TO START A NEW GAME AND LOST THE LAST SAVED GAME?"},
      {Globals::captionMenu, "MENU", "MENU"},
      {Globals::captionOK, "OK", "OK"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.caption[0], c.portuguese);
    EXPECT_EQ(c.caption[1], c.english);
  }
  // Captions used as fragments carry their own spaces, so the caller joins them with the number
  // and adds none.
  EXPECT_EQ(Globals::captionWantBuy[1] + std::to_string(250) + Globals::captionCoins[1] + "?",
            "BUY THIS PACKAGE FOR 250 COINS?");
}

// Each page: Portuguese half, then English half; a paragraph followed by another of its
// language ends with a line break, the last of each half does not, save one.
TEST(Captions, HelpPagesHaveTwoEqualHalvesAndTheirLineBreaks) {
  struct Page {
    const char* name;
    // A reference, because the loop below recognises the gameplay page by its address; a copy
    // would never match.
    const std::vector<std::string>& text;
    size_t size;
  };
  const Page pages[] = {{"main menu", Globals::textMainMenuHelp, 8},
                        {"packages", Globals::textPackagesHelp, 8},
                        {"options", Globals::textOptionsHelp, 4},
                        {"gameplay", Globals::textGameplayHelp, 10}};
  for (const Page& page : pages) {
    SCOPED_TRACE(page.name);
    // Stops here on a wrong size, before the loop indexes past the end.
    ASSERT_EQ(page.text.size(), page.size);
    size_t half = page.size / 2;
    for (size_t i = 0; i < page.size; ++i) {
      // With 8 paragraphs a half is 4, so the last ones are at 3 and 7.
      bool lastOfHalf = i % half == half - 1;
      // The gameplay page has halves of 5, and its paragraph 4, the last Portuguese one, does end
      // with a line break.
      bool exception = &page.text == &Globals::textGameplayHelp && i == half - 1;
      EXPECT_EQ(page.text[i].back() == '\n', !lastOfHalf || exception) << "paragraph " << i;
    }
  }
  EXPECT_EQ(Globals::textMainMenuHelp[3],
            "OP\xC3\x87\xC3\x95"
            "ES - Alterar configura\xC3\xA7\xC3\xB5"
            "es do jogo.");
  EXPECT_EQ(Globals::textGameplayHelp[9],
            "The lines you drew are cleared every 5 levels. From level 50 onwards, the lines "
            "won't be cleared.");
  EXPECT_EQ(Globals::textOptionsHelp[2],
            "Here you can change some game settings such as language, eg.\n");
}

}  // namespace
