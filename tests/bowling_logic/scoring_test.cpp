// Ten-pin scoring through the after-ball bookkeeping and the score sheet's lines.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "tests/bowling_logic/bowling_fixture.h"

namespace {

// One finished game and the sheet it must produce. The marks take 21 characters, two for each of
// nine frames and three for the tenth; the totals take 31, nine columns of three and a last one of
// four.
struct GameCase {
    const char* name;
    std::vector<int32_t> balls;
    std::string marks;
    std::string totals;
};

// A totals line that is blank up to its closing text.
std::string endingWith(const std::string& text) {
    // Right-aligns the text in the 31 columns: "15" gets 29 blanks before it. The text must not be
    // longer than 31, as the unsigned subtraction would wrap.
    return std::string(31 - text.size(), ' ') + text;
}

// A strike before the tenth frame leaves its first box blank and puts X in the second; in the
// tenth each ball has its own box. In the last case the totals come from 10 + 10 + 3 = 23, then 23
// + 10 + 3 + 4 = 40, then 40 + 7 = 47.
const GameCase games[] = {
    {"perfect",
     {10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10},
     " X X X X X X X X XXXX",
     " 30 60 90120150180210240270 300"},
    {"all spares",
     {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5},
     "5/5/5/5/5/5/5/5/5/5/5",
     " 15 30 45 60 75 90105120135 150"},
    {"nine and a miss",
     {9, 0, 9, 0, 9, 0, 9, 0, 9, 0, 9, 0, 9, 0, 9, 0, 9, 0, 9, 0},
     "90909090909090909090 ",
     "  9 18 27 36 45 54 63 72 81  90"},
    // Every total is the running sum 0, printed blank.
    {"all gutters", std::vector<int32_t>(20, 0), "00000000000000000000 ", "                               "},
    {"tenth spare then five",
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 3, 5},
     "0000000000000000007/5",
     endingWith("15")},
    {"tenth strike, miss, ten",
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 10},
     "000000000000000000X0/",
     endingWith("20")},
    {"tenth strike then spare",
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 3, 7},
     "000000000000000000X3/",
     endingWith("20")},
    {"tenth three strikes",
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 10, 10},
     "000000000000000000XXX",
     endingWith("30")},
    {"tenth open",
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 3},
     "00000000000000000043 ",
     endingWith("7")},
    {"tenth miss, spare, strike",
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 10},
     "0000000000000000000/X",
     endingWith("20")},
    {"strikes into an open tenth",
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 10, 3, 4},
     "00000000000000 X X34 ",
     endingWith("23 40  47")},
};

// The fixture holds no state because the game lives in globals; each case therefore has to begin
// with gameStart.
class GameTableTest : public ::testing::TestWithParam<GameCase> {};

TEST_P(GameTableTest, MarksAndTotalsOfTheFinishedGame) {
    const GameCase& c = GetParam();
    gameStart(MODE_PRACTICE);
    for (int32_t pins : c.balls) {
        // Checked before each ball, so a game that ends too soon stops the case here, and the
        // check after the loop catches one that ends too late.
        ASSERT_FALSE(gameIsOver()) << "the game ended early";
        bowl(pins);
    }
    EXPECT_TRUE(gameIsOver());
    EXPECT_EQ(newGame, 1);
    // Practice is bowled by bowler B alone, whose card has index 1.
    EXPECT_EQ(marksLine(1), c.marks);
    EXPECT_EQ(totalsLine(1), c.totals);
}

INSTANTIATE_TEST_SUITE_P(Games, GameTableTest, ::testing::ValuesIn(games),
                         [](const ::testing::TestParamInfo<GameCase>& info) {
                             std::string name = info.param.name;
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "tenth open" becomes "tenth_open". The cast keeps a
                             // negative char out of isalnum, where it would be undefined
                             // behaviour.
                             for (char& ch : name)
                                 if (!isalnum((unsigned char)ch))
                                     ch = '_';
                             return name;
                         });

TEST(ScoringTiming, BonusesAreWrittenWhenTheirBallsAreKnown) {
    gameStart(MODE_PRACTICE);
    bowl(10);
    bowl(3);
    // A leading zero byte marks a total that has not been written yet.
    EXPECT_EQ(scoreCards[1].totals[0][0], 0) << "a strike waits for both bonus balls";
    bowl(4);
    // The strike scores 10 + 3 + 4 = 17. The same ball closes the second frame, so its 7 pins
    // bring the running total to 24 at once.
    EXPECT_STREQ(scoreCards[1].totals[0], " 17");
    EXPECT_STREQ(scoreCards[1].totals[1], " 24");

    gameStart(MODE_PRACTICE);
    bowl(6);
    bowl(4);
    // This also shows that gameStart cleared the 17 left by the game above.
    EXPECT_EQ(scoreCards[1].totals[0][0], 0);
    bowl(7);
    EXPECT_STREQ(scoreCards[1].totals[0], " 17") << "a spare is settled by the next ball";
    EXPECT_EQ(scoreCards[1].totals[1][0], 0);
    bowl(1);
    // 17 + 7 + 1 = 25; an open frame needs no further ball.
    EXPECT_STREQ(scoreCards[1].totals[1], " 25");
}

TEST(ScoringTiming, DigitsOfZeroAndTenAndTheUnsetBlank) {
    gameStart(MODE_PRACTICE);
    bowl(0);
    // The digits of both bowlers share one array: bowler B's first frame is at index 1 and the
    // second at 3, that is 2 x frame + bowler.
    EXPECT_EQ(firstBallDigits[1], '0');
    EXPECT_EQ(scoreCards[1].firstBox[0], '0');
    bowl(10);
    EXPECT_EQ(secondBallDigits[1], ' ') << "a ball of ten stores no digit";
    // Ten pins on the second ball are a spare, not a strike, although the first ball hit nothing.
    EXPECT_EQ(scoreCards[1].secondBox[0], '/');
    bowl(10);
    EXPECT_EQ(firstBallDigits[3], ' ');
}

// The standard running score of a list of balls, frame by frame; -1 where a frame is not yet
// resolved by the balls given.
std::vector<int32_t> referenceTotals(const std::vector<int32_t>& balls) {
    std::vector<int32_t> totals(10, -1);
    size_t b = 0;
    int32_t sum = 0;
    for (int frame = 0; frame < 10 && b < balls.size(); frame++) {
        // A ball not yet bowled reads as -1, which keeps it apart from a gutter ball's 0.
        auto at = [&](size_t k) { return k < balls.size() ? balls[k] : -1; };
        int32_t first = at(b), second = at(b + 1), third = at(b + 2);
        int32_t score = -1;
        // The tenth frame needs no rule of its own: its fill balls are the next entries in the
        // list, so 10, 10, 10 there scores 30 like any other strike.
        if (first == 10) {
            if (second >= 0 && third >= 0)
                score = 10 + second + third;
            b += 1;
        } else if (second < 0) {
            break;
        } else if (first + second == 10) {
            if (third >= 0)
                score = 10 + third;
            b += 2;
        } else {
            score = first + second;
            b += 2;
        }
        // Totals are cumulative, so nothing after an unresolved frame can be known either. After
        // 10, 3 the strike still lacks a ball and all ten entries stay -1.
        if (score < 0)
            break;
        sum += score;
        totals[frame] = sum;
    }
    return totals;
}

// The reference marks of one frame: the three box characters.
std::string referenceMarks(const std::vector<int32_t>& balls) {
    // Expects the balls of a whole game, since balls[b] is read without a bounds check. Boxes that
    // are not filled in stay blank.
    std::string marks(21, ' ');
    size_t b = 0;
    for (int frame = 0; frame < 9; frame++) {
        if (balls[b] == 10) {
            marks[2 * frame + 1] = 'X';
            b += 1;
        } else {
            marks[2 * frame] = (char)('0' + balls[b]);
            marks[2 * frame + 1] = balls[b] + balls[b + 1] == 10 ? '/' : (char)('0' + balls[b + 1]);
            b += 2;
        }
    }
    auto mark = [](int32_t pins) { return pins == 10 ? 'X' : (char)('0' + pins); };
    int32_t t1 = balls[b], t2 = balls[b + 1];
    marks[18] = mark(t1);
    // The test t1 < 10 keeps a strike followed by a gutter ball from passing as a spare: 10, 0
    // gives X0.
    marks[19] = t1 < 10 && t1 + t2 == 10 ? '/' : mark(t2);
    if (b + 2 < balls.size()) {
        int32_t t3 = balls[b + 2];
        // True when the second ball cleared the rack, so the third meets ten new pins and cannot
        // complete a spare.
        bool freshAfterSecond = (t1 < 10 && t1 + t2 == 10) || t2 == 10;
        // 10, 3, 7 ends in a slash, but 3, 7, 3 ends in 3 although its last two balls also add up
        // to ten, and 10, 10, 0 ends in 0.
        marks[20] = !freshAfterSecond && t2 + t3 == 10 ? '/' : mark(t3);
    }
    return marks;
}

// Builds a complete legal game. Strikes and spares are made more frequent than an even choice
// would give, so that chains of bonuses turn up often.
std::vector<int32_t> randomGame(std::mt19937& random) {
    std::vector<int32_t> balls;
    auto upTo = [&](int32_t n) { return (int32_t)(random() % (uint32_t)(n + 1)); };
    for (int frame = 0; frame < 9; frame++) {
        int32_t first = random() % 4 == 0 ? 10 : upTo(10);
        balls.push_back(first);
        // The second ball can hit no more than the pins left: after 7 it is at most 3.
        if (first < 10)
            balls.push_back(random() % 3 == 0 ? 10 - first : upTo(10 - first));
    }
    int32_t t1 = random() % 3 == 0 ? 10 : upTo(10);
    balls.push_back(t1);
    int32_t t2 = t1 == 10 ? (random() % 3 == 0 ? 10 : upTo(10)) : (random() % 2 ? 10 - t1 : upTo(10 - t1));
    balls.push_back(t2);
    if (t1 == 10 || t1 + t2 == 10) {
        // A strike followed by 0 also adds up to ten and counts as fresh here. That does no harm,
        // because all ten pins stand and either branch allows 0 to 10.
        bool fresh = t2 == 10 || t1 + t2 == 10;
        balls.push_back(fresh ? (random() % 3 == 0 ? 10 : upTo(10)) : upTo(10 - t2));
    }
    return balls;
}

TEST(ScoringProperty, RandomGamesAgreeWithTheReferenceScorerAfterEveryBall) {
    // The standard fixes the number sequence of mt19937, so this seed yields the same 500 games in
    // each run.
    std::mt19937 random(20270102);
    for (int gameNumber = 0; gameNumber < 500; gameNumber++) {
        std::vector<int32_t> balls = randomGame(random);
        SCOPED_TRACE(::testing::PrintToString(balls));
        gameStart(MODE_PRACTICE);
        for (size_t k = 0; k < balls.size(); k++) {
            ASSERT_FALSE(gameIsOver());
            bowl(balls[k]);
            // The reference scores only the balls bowled so far, from the beginning each time, so
            // it shares no running state with the game.
            std::vector<int32_t> expected =
                referenceTotals(std::vector<int32_t>(balls.begin(), balls.begin() + (long)k + 1));
            for (int frame = 0; frame < 10; frame++) {
                const char* written = scoreCards[1].totals[frame];
                // A missing total is tolerated during the game, since this test does not judge
                // when it appears; the loop after the last ball requires all ten.
                if (written[0] == 0)
                    continue;
                // A written total stands over a resolved frame and is its running score.
                ASSERT_GE(expected[frame], 0) << "total over an unresolved frame " << frame;
                char text[8];
                // With precision 0 the value 0 prints no digits, so a running score of 0 becomes
                // three blanks, while 17 becomes " 17".
                snprintf(text, sizeof text, "%3.i", expected[frame]);
                ASSERT_STREQ(written, text) << "frame " << frame << " after ball " << k;
            }
        }
        ASSERT_TRUE(gameIsOver());
        std::vector<int32_t> final = referenceTotals(balls);
        for (int frame = 0; frame < 10; frame++)
            ASSERT_NE(scoreCards[1].totals[frame][0], 0) << "frame " << frame << " never written";
        EXPECT_EQ(marksLine(1), referenceMarks(balls));
        (void) final;
    }
}

TEST(BowlerRotation, TwoBowlersAlternateAndTheFrameAdvancesAfterB) {
    for (int32_t mode : {MODE_ELIMINATION, MODE_SINGLE_GAME}) {
        SCOPED_TRACE(mode);
        gameStart(mode);
        EXPECT_EQ(game.currentBowler, 0);
        bowl(10); // A's strike ends A's frame
        EXPECT_EQ(game.currentBowler, 1);
        EXPECT_EQ(frameIndex, 0);
        // Three pins leave the frame open, so the turn stays with B until the second ball.
        bowl(3);
        EXPECT_EQ(game.currentBowler, 1);
        EXPECT_EQ(ballInFrame, 1);
        bowl(4);
        EXPECT_EQ(game.currentBowler, 0);
        EXPECT_EQ(frameIndex, 1);
        EXPECT_EQ(game.frameDone, 0) << "frameDone is cleared in the same update";
        // A strikes throughout and B rolls gutter balls. A's first strike was bowled above, and
        // the tenth frame adds two fill balls, which makes twelve strikes.
        for (int frame = 1; frame < 10; frame++) {
            bowl(10);
            if (frame == 9) {
                bowl(10);
                bowl(10);
            }
            // A's card is full after the tenth frame, yet the game must wait for B's last two
            // balls.
            EXPECT_FALSE(gameIsOver());
            bowl(0);
            bowl(0);
        }
        EXPECT_TRUE(gameIsOver());
        EXPECT_EQ(newGame, 1);
        // The index stays on the last frame instead of stepping to 10.
        EXPECT_EQ(frameIndex, 9);
        // A's strikes collect their bonuses from A's own balls, although B bowls in between.
        EXPECT_EQ(marksLine(0), " X X X X X X X X XXXX");
        EXPECT_STREQ(scoreCards[0].totals[9], "300");
    }
}

TEST(BowlerRotation, CumulativeAndPracticeBowlOnlyB) {
    for (int32_t mode : {MODE_CUMULATIVE, MODE_PRACTICE}) {
        SCOPED_TRACE(mode);
        gameStart(mode);
        for (int frame = 0; frame < 10; frame++) {
            // With a single bowler the frame advances after every second ball here, without a
            // change of turn.
            EXPECT_EQ(frameIndex, frame);
            bowl(2);
            EXPECT_EQ(game.currentBowler, 1);
            bowl(2);
            EXPECT_EQ(game.currentBowler, 1);
        }
        EXPECT_TRUE(gameIsOver());
        EXPECT_EQ(scoreCards[0].totals[0][0], 0) << "bowler A's card stays empty";
    }
}

TEST(BowlerRotation, ResetScoresEmptiesTheCardsAndStartsWithA) {
    gameStart(MODE_SINGLE_GAME);
    bowl(7);
    bowl(2);
    // Lowered first, so the 1 expected below can only come from resetScores. The 7 and 2 finished
    // A's frame, so the return to bowler 0 is a real change too.
    newGame = 0;
    resetScores();
    EXPECT_EQ(game.currentBowler, 0);
    EXPECT_EQ(frameIndex, 0);
    EXPECT_EQ(ballInFrame, 0);
    EXPECT_EQ(newGame, 1);
    EXPECT_EQ(marksLine(0), std::string(21, ' '));
    EXPECT_EQ(totalsLine(0), std::string(31, ' '));
    EXPECT_EQ(firstBallDigits[0], ' ');
    // Twenty digits, ten frames for two bowlers, are followed by the terminating zero.
    EXPECT_EQ(firstBallDigits[20], 0);
}

// The pins standing, the balls already thrown in the frame, the frame's index, and the first two
// balls of the tenth frame, which matter only there.
struct RackCase {
    int32_t standing, thrown, frame, t1, t2;
    int32_t fullRack;
};

TEST(FullRack, FirstBallsAndTheTenthFramesFreshRacks) {
    // Ten standing pins are not enough. After a gutter ball in frame 3 all ten still stand, but
    // hitting them makes a spare, so the answer is 0.
    const RackCase cases[] = {
        {10, 0, 0, 0, 0, 1},
        {9, 0, 0, 0, 0, 0},
        {10, 1, 3, 0, 0, 0},
        {10, 1, 9, 10, 0, 1},
        {10, 1, 9, 0, 0, 0},
        {10, 2, 9, 10, 10, 1},
        {10, 2, 9, 3, 7, 1},
        {10, 2, 9, 0, 10, 1},
        // After X-0 the third ball meets the same rack: clearing it is a spare, not a strike.
        {10, 2, 9, 10, 0, 0},
        {10, 2, 9, 10, 4, 0},
    };
    for (const RackCase& c : cases)
        EXPECT_EQ(fullRackFor(c.standing, c.thrown, c.frame, c.t1, c.t2), c.fullRack)
            << c.standing << " " << c.thrown << " " << c.frame << " " << c.t1 << " " << c.t2;
}

} // namespace

namespace {

TEST(Abandon, EachModeGoesToItsTargetWithTheHumansAtZero) {
    struct Case {
        int32_t mode, state;
        bool humanAZero, humanBZero;
    };
    // In cumulative mode only B's score is zeroed, although A also has a human level; the two
    // modes that return to the main menu leave both texts alone.
    const Case cases[] = {{MODE_ELIMINATION, STATE_ELIMINATION_RESULT, true, true},
                          {MODE_CUMULATIVE, STATE_CUMULATIVE_RESULT, false, true},
                          {MODE_SINGLE_GAME, STATE_MAIN_MENU, false, false},
                          {MODE_PRACTICE, STATE_MAIN_MENU, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        gameStart(c.mode);
        matchA.level = HUMAN_LEVEL;
        matchB.level = HUMAN_LEVEL + 1;
        // A recognisable text, so a score left alone can be told from one set to zero.
        strcpy(matchA.scoreText, "123");
        strcpy(matchB.scoreText, "123");
        bowl(7);
        // Both flags are lowered so that the values checked below must come from gameAbandon.
        newGame = 0;
        screenSetupPending = 0;
        gameAbandon();
        EXPECT_EQ(game.gameState, c.state);
        EXPECT_EQ(newGame, 1);
        EXPECT_EQ(screenSetupPending, 1);
        EXPECT_STREQ(matchA.scoreText, c.humanAZero ? "  0" : "123");
        EXPECT_STREQ(matchB.scoreText, c.humanBZero ? "  0" : "123");
        // The 7 went to A or B depending on the mode, so the sum covers either.
        EXPECT_EQ(firstBallPins[0] + firstBallPins[1], 0) << "the scores were reset";
    }
}

} // namespace
