/*
 * Defines the game's texts in Portuguese and English and picks the caption for the current
 * language. Short captions are pairs meant for Caption, which reads language at each call; help
 * pages are flat lists, Portuguese in the first half and English in the second. Only position ties
 * the two languages together, so an edit to one side needs its counterpart at the matching place.
 */
#include "state/globals.h"

// Every text the game shows. Built once, before the first use of Globals.

const std::string& Globals::Caption(const std::array<std::string, 2>& caption) {
  // Only 0 picks Portuguese; any other value, such as 7 or -1, picks entry 1, so the index cannot
  // leave the array. The result refers into the array passed in, so one held across a change of
  // language still shows the old text.
  return caption[language == 0 ? 0 : 1];
}

// Both entries are filled even where the word is the same: a missing second one would compile and
// read as an empty caption.
const std::array<std::string, 2> Globals::captionMenu = {"MENU", "MENU"};
const std::array<std::string, 2> Globals::captionReset = {"REINICIAR", "RESET"};
const std::array<std::string, 2> Globals::captionNewGame = {"NOVO JOGO", "NEW GAME"};
// The menu help and captionBackMenu2 quote this label word for word, so the three change together.
const std::array<std::string, 2> Globals::captionResumeGame = {"CONTINUAR", "RESUME GAME"};
const std::array<std::string, 2> Globals::captionPackage = {"PACOTE", "PACKAGE"};
const std::array<std::string, 2> Globals::captionPackages = {"PACOTES", "PACKAGES"};
const std::array<std::string, 2> Globals::captionPlay = {"JOGAR", "PLAY"};
const std::array<std::string, 2> Globals::captionBuy = {"COMPRAR", "BUY"};
// Letters such as Ç and Õ take two bytes each in UTF-8, so size() gives 8 for these 6 letters.
const std::array<std::string, 2> Globals::captionOptions = {"OPÇÕES", "OPTIONS"};
const std::array<std::string, 2> Globals::captionQuit = {"SAIR", "EXIT"};
// The leading space lets it follow a number directly: "100" joined with the English entry reads
// "100 COINS".
const std::array<std::string, 2> Globals::captionCoins = {" MOEDAS", " COINS"};
const std::array<std::string, 2> Globals::captionEnoughCredits = {
    "VOCÊ NÃO TEM MOEDAS SUFICIENTES.", "YOU DO NOT HAVE ENOUGH COINS."};
// Ends in a space so that a price can be joined on with nothing between them.
const std::array<std::string, 2> Globals::captionWantBuy = {"COMPRAR ESTE PACOTE POR ",
                                                            "BUY THIS PACKAGE FOR "};
const std::array<std::string, 2> Globals::captionBackMenu = {"VOLTAR PARA O MENU?",
                                                             "BACK TO THE MENU?"};
// Each language is two adjacent literals that the compiler joins; the one comma between the pairs
// is what parts Portuguese from English.
const std::array<std::string, 2> Globals::captionBackMenu2 = {
    "VOLTAR PARA O MENU?\n\nVOCÊ PODERÁ CONTINUAR ESSE JOGO MAIS TARDE ACESSANDO A OPÇÃO "
    "'CONTINUAR' DO MENU.",
    "BACK TO THE MENU?\n\nYOU MAY CONTINUE THIS GAME LATER ACCESSING THE OPTION 'RESUME GAME' FROM "
    "MENU."};
const std::array<std::string, 2> Globals::captionNextLevel = {"PRÓXIMO NÍVEL", "NEXT LEVEL"};
const std::array<std::string, 2> Globals::captionVictory = {"PARABÉNS!\n\nVOCÊ GANHOU ",
                                                            "CONGRATULATIONS!\n\nYOU HAVE EARNED "};
const std::array<std::string, 2> Globals::captionNewPackage = {
    "HÁ UM NOVO PACOTE DISPONÍVEL PARA COMPRA!", "THERE IS A NEW PACKAGE AVAILABLE FOR PURCHASE!"};
const std::array<std::string, 2> Globals::captionLose = {"OPS, VOCÊ PERDEU.", "OOPS, YOU LOST."};
const std::array<std::string, 2> Globals::captionOK = {"OK", "OK"};
const std::array<std::string, 2> Globals::captionYes = {"SIM", "YES"};
const std::array<std::string, 2> Globals::captionNo = {"NÃO", "NO"};
const std::array<std::string, 2> Globals::captionLanguage = {"IDIOMA:", "LANGUAGE:"};
// Each language's own name stands at its own index, so Caption gives the name of the language in
// use: 0 reads PORTUGUÊS, 1 reads ENGLISH.
const std::array<std::string, 2> Globals::captionLanguageOption = {"PORTUGUÊS", "ENGLISH"};
const std::array<std::string, 2> Globals::captionVibration = {"VIBRAÇÃO:", "VIBRATION:"};
const std::array<std::string, 2> Globals::captionSound = {"EFEITOS SONOROS:", "SOUND FX:"};
const std::array<std::string, 2> Globals::captionMusic = {"MÚSICA:", "MUSIC:"};
const std::array<std::string, 2> Globals::captionLostLastLevel = {
    "VOCÊ QUER INICIAR UM NOVO JOGO E PERDER O ÚLTIMO JOGO SALVO?",
    "DO YOU WANT TO START A NEW GAME AND LOST THE LAST SAVED GAME?"};
const std::array<std::string, 2> Globals::captionLevel = {"NÍVEL ", "LEVEL "};
const std::array<std::string, 2> Globals::captionAllPackages = {"TODOS OS PACOTES", "ALL PACKAGES"};

// Eight entries, so the English half starts at index 4. The newline that ends a paragraph is left
// off the last one of each half, where no paragraph of that language follows.
const std::vector<std::string> Globals::textMainMenuHelp = {
    "NOVO JOGO - Iniciar um novo jogo com os personagens liberados.\n",
    "CONTINUAR - Retomar o último jogo salvo.\n",
    "PACOTES - Consultar os pacotes de personagens e comprar novos pacotes.\n",
    "OPÇÕES - Alterar configurações do jogo.",
    "NEW GAME - Start a new game with acquired characters.\n",
    "RESUME GAME - Resume the last saved game.\n",
    "PACKAGES - View character packages and buy new packages.\n",
    "OPTIONS - Change game settings.",
};

// A paragraph may span several literals and ends only at its comma; a lost comma would merge two
// paragraphs and leave the halves unequal.
const std::vector<std::string> Globals::textPackagesHelp = {
    "Aqui você pode consultar os personagens, comprar novos pacotes e iniciar um novo jogo com um "
    "pacote específico.\n",
    "Quando um pacote estiver bloqueado, você verá a imagem de um cadeado sobre os personagens. "
    "Para desbloquear os pacotes, você precisa atingir níveis altos durante o jogo.\n",
    "Após desbloquear um pacote, ele ficará disponível para compra. Use suas moedas do jogo para "
    "comprar novos pacotes. Você ganha moedas a cada nível vencido.\n",
    "Você pode iniciar um jogo apenas com os personagens de um pacote específico. Para isso, "
    "selecione um pacote já comprado e clique no botão JOGAR.",
    "Here you can see the characters, buy new packages and start a new game with a specific "
    "package.\n",
    "When a package is locked, you will see a padlock over the characters. To unlock the packages, "
    "you need to reach high levels during the game.\n",
    "After unlocking a package, it is available for purchase. Use your coins in-game to buy new "
    "packages. You earn coins each level you win.\n",
    "You can start a game only with the characters of a specific package. Just select a package "
    "already purchased and click on the PLAY button.",
};

// Two paragraphs per language: English starts at index 2.
const std::vector<std::string> Globals::textOptionsHelp = {
    "Aqui você pode alterar algumas configurações do jogo como o idioma, por exemplo.\n",
    "Essas configurações ficam salvas e são carregadas automaticamente quando você inicia o jogo.",
    "Here you can change some game settings such as language, eg.\n",
    "These settings are saved and automatically loaded when you start the game.",
};

// Five paragraphs per language, so English starts at index 5. The 10 coins and the level numbers
// are plain text here, so a change to those rules has to be repeated in both languages.
const std::vector<std::string> Globals::textGameplayHelp = {
    "Você precisa unir corretamente as cabeças com seus corpos.\n",
    "Desenhe linhas conectando as linhas verticais principais. Para isso, clique sobre uma linha "
    "vertical e arraste até uma linha vertical vizinha. A cor verde indica que a linha pode ser "
    "desenhada.\n",
    "Ao clicar no botão PLAY, as cabeças irão descer seguindo as linhas desenhadas.\n",
    "Se todas as cabeças encontrarem o corpo correto, você ganha 10 moedas do jogo e avança 1 "
    "nível.\n",
    "As linhas que você desenhou são apagadas a cada 5 níveis. A partir do nível 50, suas linhas "
    "não são mais apagadas.\n",
    "You need to connect the heads with their correct bodies.\n",
    "Draw lines connecting the main vertical lines. To do this, click on a vertical line and drag "
    "it to a vertical line nearby. Green color indicates that the line can be drawn.\n",
    "By clicking the PLAY button, the heads will go down following the lines drawn.\n",
    "If all the heads find their correct bodies, you get 10 coins in-game and advance one level.\n",
    "The lines you drew are cleared every 5 levels. From level 50 onwards, the lines won't be "
    "cleared.",
};
