// The help texts in help/: they compile, every menu entry, every menu, the desktop and each
// dialog with a context of its own have a topic, the lines that keep their layout fit the help
// window, and the help file the build put beside the program is theirs.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "app/help_contexts.h"
#include "app/menu_bar.h"
#include "browse/list_help_contexts.h"
#include "print/print_help_contexts.h"
#include "record/record_help_contexts.h"
#include "tools/kavelo-help/help_source.h"
#include "tv/help_viewer.h"
#include "tv/help_window.h"

namespace kavelo {
namespace {

namespace fs = std::filesystem;

std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

HelpCompileResult CompileTheHelpTexts() {
  std::vector<fs::path> paths;
  for (const auto& entry : fs::directory_iterator(fs::path(KAVELO_SOURCE_DIR) / "help")) {
    if (entry.path().extension() == ".txt") paths.push_back(entry.path());
  }
  std::sort(paths.begin(), paths.end());
  std::vector<HelpSource> sources;
  for (const fs::path& p : paths) sources.push_back({p.filename().string(), ReadWhole(p)});
  return CompileHelpSources(sources);
}

void CollectContexts(const TMenu& menu, std::set<uint16_t>& contexts) {
  for (const TMenuItem& item : menu.items) {
    if (item.IsSeparator()) continue;
    contexts.insert(item.helpCtx);
    if (item.subMenu) CollectContexts(*item.subMenu, contexts);
  }
}

TEST(HelpTexts, EveryContextOfTheMenusHasATopic) {
  HelpCompileResult result = CompileTheHelpTexts();
  ASSERT_TRUE(result.Ok()) << result.errors.front();
  std::set<uint16_t> contexts{hcDesktop};
  CollectContexts(CatalogMenu(), contexts);
  EXPECT_EQ(contexts.size(), 1u + 10 + 9 + 6);
  for (uint16_t context : contexts) EXPECT_NE(result.book.Find(context), nullptr) << context;
}

TEST(HelpTexts, EveryDialogWithAContextOfItsOwnHasATopic) {
  HelpCompileResult result = CompileTheHelpTexts();
  ASSERT_TRUE(result.Ok());
  for (uint16_t context :
       {hcOverviewList, hcSongList, hcPerformerQuery, hcFindCdTitle, hcFindSongTitle, hcArtFilter,
        hcSongDialog, hcPrinterChoice, hcListSort, hcEntryChangedCd, hcEntryNewCd}) {
    EXPECT_NE(result.book.Find(context), nullptr) << context;
  }
  // The entry dialog shows the topics of its menu entries.
  EXPECT_EQ(result.book.Find(hcEntryChangedCd), result.book.Find(hcEditCd));
  EXPECT_EQ(result.book.Find(hcEntryNewCd), result.book.Find(hcNewCd));
}

TEST(HelpTexts, LinesThatKeepTheirLayoutFitTheWindow) {
  HelpCompileResult result = CompileTheHelpTexts();
  ASSERT_TRUE(result.Ok());
  constexpr std::size_t kWidth = THelpWindow::kWidth - 2 - 2 * THelpViewer::kMargin;
  for (const HelpTopic& topic : result.book.topics) {
    for (const HelpParagraph& p : topic.paragraphs) {
      if (!p.wraps) {
        EXPECT_LE(p.text.size(), kWidth) << p.text;
      }
    }
  }
}

// The whole text of a topic, its paragraphs joined by blanks (code page 437).
std::string TopicText(const HelpTopic& topic) {
  std::string text;
  for (const HelpParagraph& p : topic.paragraphs) text += p.text + ' ';
  return text;
}

// The range dialog proposes 1 as VON, whatever number the first CD has (a catalogue whose CD 1
// was deleted answers "Nummer VON     1 gibts nicht!"); the topic must not promise the first
// number of the catalogue.
TEST(HelpTexts, TheRangeTopicNamesTheProposalTheDialogMakes) {
  HelpCompileResult result = CompileTheHelpTexts();
  ASSERT_TRUE(result.Ok());
  const HelpTopic* topic = result.book.Find(hcPrintCdList);
  ASSERT_NE(topic, nullptr);
  const std::string text = TopicText(*topic);
  EXPECT_EQ(text.find("die erste und die letzte Nummer"), std::string::npos) << text;
  EXPECT_NE(text.find("vorgeschlagen sind 1 und die letzte Nummer"), std::string::npos) << text;
}

TEST(HelpTexts, TheBuiltHelpFileIsTheCompiledTexts) {
  HelpCompileResult result = CompileTheHelpTexts();
  ASSERT_TRUE(result.Ok());
  EXPECT_EQ(ReadWhole(fs::path(KAVELO_BUILD_DIR) / "CDHELP.HLP"), WriteHelpFile(result.book));
}

}  // namespace
}  // namespace kavelo
