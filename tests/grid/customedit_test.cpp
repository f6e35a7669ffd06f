// The formatted edit: which characters each format takes, the range check and the rewritten
// text, and the real widget driven by keys, focus, Esc and paste.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QShortcut>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <string>

#include "grid/customedit.h"
#include "grid/editstate.h"

namespace {

// ---- The rules without a widget ------------------------------------------------------------

struct CheckCase {
    const char* name;
    const char* format;
    double minValue, maxValue;
    // Selects the rewrite rule (format, significant digits, Auto or an unknown mode), as in the
    // value writer.
    TDisplayMode mode;
    const char* typed;
    bool ok;
    const char* shown;   // nullptr: the typed text stays as it is
};

class EditCheckTest : public testing::TestWithParam<CheckCase> {};

TEST_P(EditCheckTest, RewritesAndReportsCorrection)
{
    const CheckCase& c = GetParam();
    TxEditState s;
    s.valueFormat = c.format;
    s.minValue = c.minValue;
    s.maxValue = c.maxValue;
    s.displayMode = c.mode;
    // check returns ok false when the number was pulled to a bound. It leaves text empty when the
    // typed text must stay as it is, as for a non-number or an integer too large to hold.
    const TxEditState::Checked out = s.check(c.typed);
    EXPECT_EQ(out.ok, c.ok);
    // When text unexpectedly holds a value, streaming it shows what check wrote.
    if (c.shown == nullptr)
        EXPECT_FALSE(out.text.has_value()) << *out.text;
    else
        EXPECT_EQ(out.text.value_or("(none)"), c.shown);
}

// Tolerances by hand: 0.4 / 100 = 0.4 % and 0.2 / 60 = 0.33 % pass; 1 / 100 and 0.4 / 60 do
// not; a zero bound has no tolerance at all.
const CheckCase kCheckCases[] = {
    {"WithinHalfPercentAboveMax", "%0.1f", 0, 100, dmFormat, "100.4", true, "100.4"},
    {"ExactlyHalfPercentAboveMax", "%0.1f", 0, 100, dmFormat, "100.5", true, "100.5"},
    {"BeyondMaxPulledToIt", "%0.1f", 0, 100, dmFormat, "101", false, "100.0"},
    {"BelowZeroMinHasNoSlack", "%0.1f", 0, 100, dmFormat, "-0.2", false, "0.0"},
    {"WithinHalfPercentBelowMin", "%0.3f", 60, 130, dmFormat, "59.8", true, "59.800"},
    {"BeyondMinPulledToIt", "%0.3f", 60, 130, dmFormat, "59.6", false, "60.000"},
    {"NegativeMinKeepsSlack", "%0.1f", -40, 60, dmFormat, "-40.1", true, "-40.1"},
    {"ZeroRangeChecksNothing", "%0.1f", 0, 0, dmFormat, "-5000", true, "-5000.0"},
    {"NearlyEqualBoundsCheckNothing", "%0.1f", 5, 5.000001, dmFormat, "99", true, "99.0"},
    {"IntegerHalfToEvenDown", "%d", 0, 10, dmFormat, "2.5", true, "2"},
    {"IntegerHalfToEvenUp", "%d", 0, 10, dmFormat, "3.5", true, "4"},
    {"IntegerBeyondMax", "%d", 0, 10, dmFormat, "12", false, "10"},
    {"IntegerTooLargeStays", "%d", 0, 0, dmFormat, "1e30", true, nullptr},
    {"TextFormatKeepsAnything", "%S", 0, 100, dmFormat, "abc/1e9", true, "abc/1e9"},
    {"NotANumberStays", "%0.1f", 0, 100, dmFormat, "abc", true, nullptr},
    {"EmptyReadsAsZero", "%0.1f", 0, 0, dmFormat, "", true, "0.0"},
    {"PairBothInRange", "%0.1f/%0.1f", 0, 50, dmFormat, "25/17", true, "25.0/17.0"},
    {"PairSecondPulledIn", "%0.1f/%0.1f", 0, 50, dmFormat, "25/60", false, "25.0/50.0"},
    {"PairOneNumberUsesFirstHalf", "%0.1f/%0.1f", 0, 50, dmFormat, "25", true, "25.0"},
    {"SignificantDigits", "%0.1f", 0, 0, dmSignificant, "12.3456", true, "12.346"},
    {"AutoBelowHundredIsSignificant", "%0.1f", 0, 0, dmAuto, "12.3456", true, "12.346"},
    {"AutoAboveHundredUsesFormat", "%0.1f", 0, 0, dmAuto, "123.456", true, "123.5"},
    {"UnknownModeKeepsCleanedText", "%0.1f", 0, 0, TDisplayMode(9), " 1 2.5", true, "12.5"},
};
// Each instance takes its case's name.
INSTANTIATE_TEST_SUITE_P(Grid, EditCheckTest, testing::ValuesIn(kCheckCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The accepted and refused characters are zero-terminated UTF-32 strings, so a character outside
// the basic plane, such as the emoji in the text case, is one entry.
struct CharCase {
    const char* name;
    const char* format;
    const char32_t* accepted;
    const char32_t* refused;
};

class EditCharTest : public testing::TestWithParam<CharCase> {};

TEST_P(EditCharTest, FormatDecidesCharacters)
{
    const CharCase& c = GetParam();
    TxEditState s;
    s.valueFormat = c.format;
    // Each character is tested alone against the format. A failure prints its code point, since
    // the character may not print.
    for (const char32_t* p = c.accepted; *p; ++p)
        EXPECT_TRUE(s.acceptsChar(*p)) << static_cast<unsigned>(*p);
    for (const char32_t* p = c.refused; *p; ++p)
        EXPECT_FALSE(s.acceptsChar(*p)) << static_cast<unsigned>(*p);
}

// Fixed takes digits, minus and point; general adds e and E; integer drops the point; a pair adds
// the slash. The text format refuses nothing, so its refused list is empty.
const CharCase kCharCases[] = {
    {"Fixed", "%0.1f", U"0123456789-.", U"eEa/,+ "},
    {"General", "%0.4g", U"0123456789-.eE", U"a/,+"},
    {"Integer", "%d", U"0123456789-", U".eEa"},
    {"Pair", "%0.1f/%0.1f", U"0123456789-./", U"eE,+a"},
    {"Text", "%S", U"a/é€\U0001F600 .", U""},
};
INSTANTIATE_TEST_SUITE_P(Grid, EditCharTest, testing::ValuesIn(kCharCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The widget ----------------------------------------------------------------------------

class ProbeEdit : public TxCustomEdit {
public:
    using TxCustomEdit::createContextMenu;
    using TxCustomEdit::TxCustomEdit;
    // Counts refusals in place of sounding them, so a test can check how many characters or
    // corrections were refused.
    int beeps = 0;

protected:
    // Overrides the edit's beep hook so each beep only adds to the count.
    void beep() override { ++beeps; }
};

// Counts the keys that an edit let go on to its parent.
class KeyHost : public QWidget {
public:
    // Key events the edit does not accept propagate to its parent, so these counts show which Esc
    // and Return presses the edit let go.
    int escapes = 0, returns = 0;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        escapes += e->key() == Qt::Key_Escape;
        returns += e->key() == Qt::Key_Return;
    }
};

class CustomEditTest : public testing::Test {
protected:
    // The edit and a second line edit sit in a shown, active window, so focus can move away and
    // trigger the leaving check. The test waits for activation because focus changes need an
    // active window.
    CustomEditTest()
    {
        auto* layout = new QVBoxLayout(&host);
        edit = new ProbeEdit(&host);
        other = new QLineEdit(&host);
        layout->addWidget(edit);
        layout->addWidget(other);
        host.show();
        host.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&host));
        edit->setFocus();
    }

    // Loads the edit as the grid does: text, format, then the enter step.
    void load(const char* format, const QString& text, double lo = 0, double hi = 0)
    {
        // The format and bounds come before the text, and doEnter comes last: the text Esc brings
        // back and the modified state are taken at that step.
        edit->setFormat(QString::fromLatin1(format));
        edit->setMinValue(lo);
        edit->setMaxValue(hi);
        edit->setText(text);
        edit->doEnter();
    }

    // Types Text: "\b" Backspace, "\r" Enter, "\x1b" Esc, anything else as typed characters.
    void type(const QString& text)
    {
        // The loop walks UCS-4, so an emoji is typed as one character, not as two halves of a
        // surrogate pair.
        for (const char32_t c : text.toUcs4()) {
            switch (c) {
            case U'\b': QTest::keyClick(edit, Qt::Key_Backspace); break;
            case U'\r': QTest::keyClick(edit, Qt::Key_Return); break;
            case 0x1B: QTest::keyClick(edit, Qt::Key_Escape); break;
            default:
                // An ASCII character is sent under its upper-case key code with its own text. Any
                // other character goes as Key_unknown with only its text, so the edit has to
                // filter by the event text.
                QTest::sendKeyEvent(QTest::Click, edit, c < 0x80 ? Qt::Key(QChar(c).toUpper().unicode())
                                                                 : Qt::Key_unknown,
                                    QString::fromUcs4(&c, 1), Qt::NoModifier);
                break;
            }
        }
    }

    KeyHost host;
    ProbeEdit* edit = nullptr;
    QLineEdit* other = nullptr;
};

TEST_F(CustomEditTest, StartsWithDefaults)
{
    ProbeEdit fresh;
    // A new edit holds "0.0" with "%0.1f", no bounds, zero decimals, dmFormat and five significant
    // digits.
    EXPECT_EQ(fresh.text(), "0.0");
    EXPECT_EQ(fresh.valueFormat(), "%0.1f");
    EXPECT_EQ(fresh.minValue(), 0.0);
    EXPECT_EQ(fresh.maxValue(), 0.0);
    EXPECT_EQ(fresh.decimals(), 0);
    EXPECT_EQ(fresh.displayMode(), dmFormat);
    EXPECT_EQ(fresh.sigDigits(), 5);
    // Switching to "%S" clears the text only when it is "0.0". Any other text survives, and a
    // number format leaves the text as it is.
    fresh.setFormat("%S");
    EXPECT_EQ(fresh.text(), "");
    fresh.setText("0.0");
    fresh.setFormat("%0.1f");   // only the text format drops the numeric default
    EXPECT_EQ(fresh.text(), "0.0");
    fresh.setText("1.0");
    fresh.setFormat("%S");
    EXPECT_EQ(fresh.text(), "1.0");
}

struct KeyCase {
    const char* name;
    const char* format;
    const char* start;    // UTF-8
    // Positions and lengths count UTF-16 units, as QLineEdit does.
    int selStart, selLength;   // selLength 0: caret at selStart
    const char* keys;     // UTF-8, see CustomEditTest::type
    const char* result;   // UTF-8
    int beeps;
};

class EditKeyTest : public CustomEditTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(EditKeyTest, TypingGivesText)
{
    const KeyCase& c = GetParam();
    load(c.format, QString::fromUtf8(c.start));
    if (c.selLength > 0)
        edit->setSelection(c.selStart, c.selLength);
    else
        edit->setCursorPosition(c.selStart);
    type(QString::fromUtf8(c.keys));
    EXPECT_EQ(edit->text().toStdString(), c.result);
    EXPECT_EQ(edit->beeps, c.beeps);
}

// Each refused character beeps once and leaves the text and selection untouched. A digit replaces
// the selection: "1234" with "23" selected gives "194". Backspace with the whole text selected
// removes nothing. With only a part selected, Backspace removes the character before the
// selection. Esc restores the text from doEnter, and Enter rewrites with the format (59.8 →
// "59.800").
const KeyCase kKeyCases[] = {
    {"IntegerRefusesLetterAndPoint", "%d", "", 0, 0, "1a.2", "12", 2},
    {"GeneralTakesExponent", "%0.4g", "", 0, 0, "1e5E", "1e5E", 0},
    {"FixedRefusesExponent", "%0.1f", "", 0, 0, "1e5", "15", 1},
    {"PairTakesSlash", "%0.1f/%0.1f", "", 0, 0, "25/17x", "25/17", 1},
    {"TextTakesEverything", "%S", "", 0, 0, "a/b \xC3\xA9\xE2\x82\xAC", "a/b \xC3\xA9\xE2\x82\xAC", 0},
    {"DigitReplacesSelectedMiddlePair", "%d", "1234", 1, 2, "9", "194", 0},
    {"RefusedCharKeepsSelection", "%d", "1234", 1, 2, "a", "1234", 1},
    {"BackspaceAllSelectedRemovesNothing", "%0.1f", "12.5", 0, 4, "\b", "12.5", 0},
    {"BackspaceAtEnd", "%0.1f", "12.5", 4, 0, "\b", "12.", 0},
    {"BackspaceKeepsSelection", "%d", "1234", 2, 2, "\b", "134", 0},
    {"BackspaceRemovesWholeCharacter", "%S", "a\xF0\x9F\x98\x80", 3, 0, "\b", "a", 0},
    {"EscBringsBackOldText", "%0.1f", "5.0", 3, 0, "7\x1b", "5.0", 0},
    {"EnterRewrites", "%0.3f", "", 0, 0, "59.8\r", "59.800", 0},
    // A typed "," is the decimal separator wherever a "." may be typed, and is written as ".".
    {"CommaIsTheDecimalPoint", "%0.1f", "", 0, 0, "22,5", "22.5", 0},
    {"CommaInBothHalvesOfAPair", "%0.1f/%0.1f", "", 0, 0, "2,5/1,5", "2.5/1.5", 0},
    {"IntegerRefusesTheComma", "%d", "", 0, 0, "2,5", "25", 1},
    {"TextKeepsTheComma", "%S", "", 0, 0, "a,b", "a,b", 0},
};
INSTANTIATE_TEST_SUITE_P(Grid, EditKeyTest, testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CustomEditTest, BackspaceLeavesCaretBeforeSelection)
{
    // Selecting "34" in "1234" and pressing Backspace removes the "2" before the selection. The
    // caret lands at 1, the selection is cleared, and the text counts as modified.
    load("%d", "1234");
    edit->setSelection(2, 2);
    type("\b");
    EXPECT_EQ(edit->cursorPosition(), 1);
    EXPECT_FALSE(edit->hasSelectedText());
    EXPECT_TRUE(edit->isModified());
}

struct RangeCase {
    const char* name;
    const char* typed;
    const char* shown;
    bool beeped;
};

// Each case types into an empty edit with bounds 0..100, then moves focus to the other edit.
class EditRangeTest : public CustomEditTest, public testing::WithParamInterface<RangeCase> {};

// Range 0 to 100, "%0.1f": a correction beeps and keeps the focus when the focus leaves.
TEST_P(EditRangeTest, LeavingChecksRange)
{
    // 100.4 lies within the half-percent slack above 100 and stays. 101 is pulled to "100.0". −0.2
    // is pulled to "0.0" because a zero bound has no slack. A pull beeps once and keeps the focus
    // in the edit.
    const RangeCase& c = GetParam();
    load("%0.1f", "", 0, 100);
    type(c.typed);
    other->setFocus();
    EXPECT_EQ(edit->text().toStdString(), c.shown);
    EXPECT_EQ(edit->beeps, c.beeped ? 1 : 0);
    EXPECT_EQ(edit->hasFocus(), c.beeped);
    EXPECT_TRUE(edit->isModified());   // a checked text is still an edit to write back
}

const RangeCase kRangeCases[] = {
    {"Accepted", "100.4", "100.4", false},
    {"PulledDown", "101", "100.0", true},
    {"PulledUpToZero", "-0.2", "0.0", true},
};
INSTANTIATE_TEST_SUITE_P(Grid, EditRangeTest, testing::ValuesIn(kRangeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CustomEditTest, CorrectedValueOnEnterKeepsFocusAndReturnStaysHere)
{
    load("%0.1f", "", 0, 100);
    // Enter on 101 pulls it to "100.0" and beeps. The Return is kept by the edit, so the host
    // counts none and the focus stays.
    type("101\r");
    EXPECT_EQ(edit->text(), "100.0");
    EXPECT_EQ(edit->beeps, 1);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(host.returns, 0);
}

TEST_F(CustomEditTest, UnmodifiedTextIsNotChecked)
{
    // Text set by load is not a user edit, so leaving runs no range check even though 500 is past
    // the maximum.
    load("%0.1f", "500", 0, 100);   // loaded out of range, not typed
    other->setFocus();
    EXPECT_EQ(edit->text(), "500");
    EXPECT_EQ(edit->beeps, 0);
}

TEST_F(CustomEditTest, EscIsClaimedOnlyWhileModified)
{
    int cancels = 0;
    // A window-level Esc shortcut stands in for a dialog's Cancel, to show which Esc the edit
    // claims first.
    auto* cancel = new QShortcut(QKeySequence(Qt::Key_Escape), &host);
    QObject::connect(cancel, &QShortcut::activated, [&] { ++cancels; });
    load("%0.1f", "5.0");
    type("7");
    // While the text is modified, Esc restores "5.0" and clears the modified flag, and the
    // shortcut does not fire.
    type("\x1b");
    EXPECT_EQ(edit->text(), "5.0");
    EXPECT_FALSE(edit->isModified());
    EXPECT_EQ(cancels, 0);
    type("\x1b");   // nothing left to undo: the window's Cancel gets it
    EXPECT_EQ(cancels, 1);
}

TEST_F(CustomEditTest, UnclaimedEscReachesParent)
{
    load("%0.1f", "5.0");
    // With nothing typed, Esc goes on to the parent's key handler. After "7" it is claimed for the
    // undo, so the count stays at 1.
    type("\x1b");
    EXPECT_EQ(host.escapes, 1);
    type("7\x1b");
    EXPECT_EQ(host.escapes, 1);
}

struct CursorCase {
    const char* name;
    int pos;
    int caret;
};

class EditCursorTest : public CustomEditTest, public testing::WithParamInterface<CursorCase> {};

TEST_P(EditCursorTest, CaretStaysInsideTextAndWholeCharacters)
{
    const CursorCase& c = GetParam();
    edit->setText(QString::fromUtf8("ab\xF0\x9F\x98\x80" "c"));   // 'a' 'b' pair 'c': 5 units
    edit->selectAll();
    // setCursor clamps the position to 0..5 and, inside the surrogate pair, steps back to its
    // start (3 → 2). It also drops the selection made by selectAll.
    edit->setCursor(c.pos);
    EXPECT_EQ(edit->cursorPosition(), c.caret);
    EXPECT_FALSE(edit->hasSelectedText());
}

const CursorCase kCursorCases[] = {
    {"Negative", -3, 0}, {"Inside", 2, 2}, {"MidPair", 3, 2}, {"End", 5, 5}, {"Beyond", 99, 5},
};
INSTANTIATE_TEST_SUITE_P(Grid, EditCursorTest, testing::ValuesIn(kCursorCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Paste ---------------------------------------------------------------------------------

QString binaryText()
{
    // 37 and 256 share no factor, so i × 37 mod 256 visits every byte value, 16 times over 4096
    // bytes. A short byte sequence decoded by fromUtf8 is appended.
    QByteArray bytes;
    for (int i = 0; i < 4096; ++i)
        bytes.append(static_cast<char>(i * 37 % 256));
    return QString::fromLatin1(bytes) + QString::fromUtf8(QByteArray("\xED\xA0\x80\xFF\xFE", 5));
}

// accepted means the paste must change the text from the loaded "1".
struct PasteCase {
    const char* name;
    const char* format;
    QString pasted;
    bool accepted;
};

class EditPasteTest : public CustomEditTest, public testing::WithParamInterface<PasteCase> {};

// Ctrl+V of whatever the clipboard holds leaves a text of printable characters that fits the
// edit; a numeric edit takes it only when the result still reads as a number.
TEST_P(EditPasteTest, CtrlVLeavesUsableText)
{
    // The edit starts as "1" with the caret at its end. After Ctrl+V the text must fit maxLength
    // and hold only printable characters. A refused paste leaves "1" and beeps exactly once.
    const PasteCase& c = GetParam();
    load(c.format, "1");
    edit->setCursorPosition(1);
    QGuiApplication::clipboard()->setText(c.pasted);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    const QString t = edit->text();
    EXPECT_LE(t.size(), edit->maxLength());
    for (const char32_t ch : t.toUcs4())
        EXPECT_TRUE(QChar::isPrint(ch)) << static_cast<unsigned>(ch);
    EXPECT_EQ(t != "1", c.accepted) << t.left(40).toStdString();
    EXPECT_EQ(edit->beeps, c.accepted ? 0 : 1);
}

// In the number cases, the first line is trimmed before it is tried, and letters, a 100000-digit
// number or binary data are refused. The text cases clean the binary data or cut the long text
// instead.
const PasteCase kPasteCases[] = {
    {"NumberFirstLineTrimmed", "%0.1f", QStringLiteral("  2.5 \r\n7\n"), true},
    {"LettersRefused", "%0.1f", QStringLiteral("12abc"), false},
    {"HugeNumberRefused", "%0.1f", QString(100000, QChar('9')), false},
    {"BinaryRefused", "%0.1f", binaryText(), false},
    {"BinaryTextCleaned", "%S", binaryText(), true},
    {"LongTextCut", "%S", QString(100000, QChar('x')), true},
};
INSTANTIATE_TEST_SUITE_P(Grid, EditPasteTest, testing::ValuesIn(kPasteCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CustomEditTest, PastedFractionInIntegerEditIsRoundedOnEnter)
{
    load("%d", "");
    QGuiApplication::clipboard()->setText("2.5");
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    // The paste is kept as "2.5" for now, and only Enter rewrites it with "%d", rounding half to
    // even to "2".
    EXPECT_EQ(edit->text(), "2.5");
    type("\r");
    EXPECT_EQ(edit->text(), "2");
}

TEST_F(CustomEditTest, ContextMenuPasteIsChecked)
{
    load("%0.1f", "");
    QGuiApplication::clipboard()->setText("abc");
    // The Paste item is found by its standard shortcut and triggered directly. It must go through
    // the same check as Ctrl+V, so "abc" is refused with one beep and the text stays empty.
    const std::unique_ptr<QMenu> menu(edit->createContextMenu());
    QAction* paste = nullptr;
    for (QAction* a : menu->actions())
        if (a->shortcut() == QKeySequence(QKeySequence::Paste))
            paste = a;
    ASSERT_NE(paste, nullptr);
    paste->trigger();
    EXPECT_EQ(edit->text(), "");
    EXPECT_EQ(edit->beeps, 1);
}

TEST_F(CustomEditTest, ComposedTextIsFilteredLikeKeys)
{
    load("%d", "");
    QInputMethodEvent commit;
    // An input-method commit is filtered one character at a time, like keys: 'a' is refused with
    // one beep, and "12" remains.
    commit.setCommitString("1a2");
    QApplication::sendEvent(edit, &commit);
    EXPECT_EQ(edit->text(), "12");
    EXPECT_EQ(edit->beeps, 1);
}

}   // namespace
