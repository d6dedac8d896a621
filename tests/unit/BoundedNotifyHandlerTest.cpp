/*
 * Sends messages to BoundedNotifyHandler as the 3D library would and reads back what it wrote to a
 * temporary file. The tests fix three rules: a message repeated in a row is written once and
 * counted, the output ends with one notice when the budget is spent, and renew opens it again.
 * Each test has its own file and handler.
 */
#include <cstdio>
#include <gtest/gtest.h>
#include <osg/ref_ptr>
#include <string>

#include "reading/BoundedNotifyHandler.h"

namespace {

// What the handler wrote into its temporary file.
std::string written(FILE* file) {
  // A stream must be repositioned between writing and reading. Reading on to the end leaves the
  // position there, so the handler can append afterwards, as the budget test needs.
  std::fflush(file);
  std::rewind(file);
  std::string text;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
  return text;
}

class BoundedNotify : public ::testing::Test {
protected:
  FILE* file = nullptr;
  void SetUp() override { ASSERT_NE(file = std::tmpfile(), nullptr); }
  void TearDown() override { std::fclose(file); }
};

}

TEST_F(BoundedNotify, ARepeatedMessageIsWrittenOnceAndCounted) {
  osg::ref_ptr<BoundedNotifyHandler> handler = new BoundedNotifyHandler(file);
  handler->notify(osg::WARN, "");  // the library's stream flushes with nothing to say
  // The first is written and the other 99999 are only counted; the count appears once before the
  // next different message.
  for (int i = 0; i < 100000; ++i) handler->notify(osg::WARN, "the same warning\n");
  handler->notify(osg::WARN, "");
  handler->notify(osg::WARN, "another warning\n");
  // Only repeats in a row are merged, so after another message the same text is written anew.
  handler->notify(osg::WARN, "the same warning\n");
  EXPECT_EQ(written(file),
            "the same warning\n(the message above came 99999 more times)\nanother warning\nthe same warning\n");
}

TEST_F(BoundedNotify, TheBudgetEndsTheOutputUntilItIsRenewed) {
  osg::ref_ptr<BoundedNotifyHandler> handler = new BoundedNotifyHandler(file, 50);
  // With their line ends the first three messages take 20 + 20 + 6 = 46 of the 50 bytes. The
  // fourth needs 9 more, which makes 55, so the notice stands in its place.
  handler->notify(osg::WARN, "first message, 20 b\n");
  handler->notify(osg::WARN, "second message 20 b\n");
  handler->notify(osg::WARN, "third\n");
  handler->notify(osg::WARN, "fourth!!\n");  // one past the budget
  handler->notify(osg::WARN, "fourth!!\n");
  const std::string before = "first message, 20 b\nsecond message 20 b\nthird\n";
  const std::string silenced = "(further messages of the 3D library are not shown)\n";
  EXPECT_EQ(written(file), before + silenced);

  handler->renew();
  handler->notify(osg::WARN, "fifth\n");
  handler->notify(osg::WARN, "fifth\n");
  // Renewing also writes the pending repeat count, without waiting for another message.
  handler->renew();
  EXPECT_EQ(written(file), before + silenced + "fifth\n(the message above came 1 more times)\n");
}

// A flood of different messages costs at most the budget and the notice.
TEST_F(BoundedNotify, AFloodOfDifferentMessagesStaysWithinTheBudget) {
  osg::ref_ptr<BoundedNotifyHandler> handler = new BoundedNotifyHandler(file);
  for (int i = 0; i < 100000; ++i) handler->notify(osg::WARN, ("warning number " + std::to_string(i) + "\n").c_str());
  const std::string text = written(file);
  // The leeway of 100 bytes covers the closing notice above the budget and, below it, the gap left
  // by a message that no longer fitted.
  EXPECT_LE(text.size(), BoundedNotifyHandler::DEFAULT_BUDGET + 100);
  EXPECT_GE(text.size(), BoundedNotifyHandler::DEFAULT_BUDGET - 100);
  EXPECT_EQ(text.substr(0, 34), "warning number 0\nwarning number 1\n");
}
