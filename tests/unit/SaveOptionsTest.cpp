/*
 * Checks how SaveOptions turns a writer plug-in's supported options into questions, and how
 * answers become an option string. Options are built from the plug-in registered for an extension,
 * so the results depend on the plug-ins installed where the tests run. The first test compares the
 * questions' labels per format; the second converts chosen indexes to words and, for osgb, back
 * again.
 */
#include <gtest/gtest.h>
#include <osgDB/Registry>

#include "document/SaveOptions.h"

namespace {

std::vector<std::string> labelsOf(const SaveOptions& options) {
  std::vector<std::string> labels;
  for (const SaveOptions::Question& question : options.questions) labels.push_back(question.label);
  return labels;
}

// The registry may load the plug-in for this lookup. With no writer for the extension, the result
// is a default-constructed SaveOptions, so the null pointer is not dereferenced.
SaveOptions forInstalledWriter(const std::string& extension) {
  osgDB::ReaderWriter* writer = osgDB::Registry::instance()->getReaderWriterForExtension(extension);
  return writer ? SaveOptions::forFormat(extension, writer->supportedOptions()) : SaveOptions();
}

}

// Asked of the installed plug-ins: their descriptions are what the dialog reads.
TEST(SaveOptions, EachFormatAsksWhatItsWriterLetsUsersChoose) {
  struct Case {
    const char* extension;
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {"osgt", {"Images:"}},
      {"osgx", {"Images:"}},
      {"osgb", {"Images:", "Compression:"}},
      {"ive", {"Images:", "Compression:"}},
      {"osg", {"Images:"}},
      {"obj", {}},
      {"stl", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extension);
    const SaveOptions options = forInstalledWriter(c.extension);
    // Vectors compare element by element, so the order of the questions counts too.
    EXPECT_EQ(labelsOf(options), c.labels);
    for (const SaveOptions::Question& question : options.questions) {
      ASSERT_EQ(question.choices.size(), question.words.size());
      EXPECT_EQ(question.words[0], "") << "the first choice is the writer's own default";
    }
  }
}

TEST(SaveOptions, TheChoicesMakeTheWritersWordsAndAreReadBackFromThem) {
  const SaveOptions osgb = forInstalledWriter("osgb");
  ASSERT_EQ(osgb.questions.size(), 2u);
  struct Case {
    const char* what;
    // One index per question, in question order: {4, 1} takes the fifth image choice and the
    // second compression choice, and their words are joined by a space.
    std::vector<int> chosen;
    std::string words;
  };
  const Case cases[] = {
      {"the defaults are no words", {0, 0}, ""},
      {"images referenced", {1, 0}, "WriteImageHint=UseExternal"},
      {"images beside the file", {2, 0}, "WriteImageHint=WriteOut"},
      {"image files inside, compressed", {4, 1}, "WriteImageHint=IncludeFile Compressor=zlib"},
      {"compressed only", {0, 1}, "Compressor=zlib"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(osgb.optionString(c.chosen), c.words);
    // An answer without words still gets its entry: "Compressor=zlib" reads back as {0, 1}, not
    // {1}.
    EXPECT_EQ(osgb.choicesOf(c.words), c.chosen);
  }
  // Index 9 lies past the image choices and -1 before the compression ones; both add no word.
  EXPECT_EQ(osgb.optionString({9, -1}), "") << "a choice out of range is the default";
  EXPECT_EQ(osgb.choicesOf("precision=3 Compressor=zlib noTexturesInIVEFile"), (std::vector<int>{0, 1}))
      << "words of other formats and questions are not this format's answers";

  // A text file cannot hold image files: only their names or their pixels.
  const SaveOptions osgt = forInstalledWriter("osgt");
  ASSERT_EQ(osgt.questions.size(), 1u);
  // Choices are passed as indexes, so the order of the words matters as much as their presence.
  EXPECT_EQ(osgt.questions[0].words, (std::vector<std::string>{"", "WriteImageHint=UseExternal", "WriteImageHint=WriteOut",
                                                                "WriteImageHint=IncludeData"}));

  // The older text format names every image: it is asked only whether
  // the save writes them beside the file, its default naming them.
  const SaveOptions osg = forInstalledWriter("osg");
  ASSERT_EQ(osg.questions.size(), 1u);
  EXPECT_EQ(osg.questions[0].words, (std::vector<std::string>{"", "WriteImageHint=WriteOut"}));

  const SaveOptions ive = forInstalledWriter("ive");
  EXPECT_EQ(ive.optionString({1, 1}), "noTexturesInIVEFile compressed");
}
