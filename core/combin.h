#pragma once
// The search for the most recent valid pair among recently edited properties; what makes a pair
// valid is left to a descendant.
#include <bitset>
#include <cstdint>
#include <string>

class TCombin {
public:
    TCombin() = default;
    virtual ~TCombin() = default;
    TCombin(const TCombin&) = default;
    TCombin& operator=(const TCombin&) = default;

    // Runs the pair search; Index is for descendants, which record the edited property first.
    virtual void propertyChanged(std::uint8_t index);
    // Whether the two letters in pair form a valid pair.
    virtual bool pairIsValid() = 0;
    // Both letters are in pair.
    bool includes(char a, char b) const;

    std::string order;        // property letters, the most recently edited first, each once
    std::bitset<256> pair;    // the letters of the pair under consideration, by character code

protected:
    // Tries the pairs of order, newest first, each with every older letter: the newest property
    // with the most recent other property that makes a valid pair with it, then older pairs. With
    // no valid pair, pair keeps the last pair tried. Fewer than two letters: nothing changes.
    void searchPair();
};
