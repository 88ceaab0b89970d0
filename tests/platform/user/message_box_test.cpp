#include <gtest/gtest.h>

#include "platform/win.h"
#include "platform/win_automation.h"

namespace {

int seenFlags = 0;
int AnswerNo(HWND, LPCSTR, LPCSTR, UINT flags) {
  seenFlags = static_cast<int>(flags);
  return IDNO;
}

TEST(MessageBoxHook, HookAnswersAndPreviousIsReturned) {
  EXPECT_EQ(SetMessageBoxHook(AnswerNo), nullptr);
  EXPECT_EQ(MessageBox(nullptr, "Save current configuration before quit?", "HORIVAN", 0x23), IDNO);
  EXPECT_EQ(seenFlags, 0x23);
  EXPECT_EQ(SetMessageBoxHook(nullptr), AnswerNo);
}

TEST(MessageBoxHook, RecorderKeepsTextsAndAnswersInOrder) {
  AutoClearMessageBoxes();
  SetMessageBoxHook(AutoMessageBoxRecorder);
  AutoQueueMessageBoxAnswer(IDCANCEL);
  EXPECT_EQ(MessageBox(nullptr, "first", "HORIVAN", MB_YESNOCANCEL | MB_ICONQUESTION), IDCANCEL);
  EXPECT_EQ(MessageBox(nullptr, "second", "Tevaro", MB_OK | MB_ICONEXCLAMATION), IDOK);
  ASSERT_EQ(AutoMessageBoxes().size(), 2u);
  EXPECT_EQ(AutoMessageBoxes()[0].text, "first");
  EXPECT_EQ(AutoMessageBoxes()[1].caption, "Tevaro");
  EXPECT_EQ(AutoMessageBoxes()[1].flags, 0x30u);
  SetMessageBoxHook(nullptr);
  AutoClearMessageBoxes();
}

TEST(MessageBoxHook, DefaultAnswers) {
  EXPECT_EQ(AutoDefaultMessageBoxAnswer(MB_OK), IDOK);
  EXPECT_EQ(AutoDefaultMessageBoxAnswer(0x23), IDYES);
  EXPECT_EQ(AutoDefaultMessageBoxAnswer(MB_YESNO | MB_DEFBUTTON2), IDNO);
  EXPECT_EQ(AutoDefaultMessageBoxAnswer(MB_OKCANCEL | MB_DEFBUTTON3), IDOK);
}

}  // namespace
