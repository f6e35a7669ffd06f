#pragma once
// TCalcStatus: what the calculator's status bar says about the state shown, as a value: whether
// the state passed its checks, and which text speaks of it. The window writes the words.
#include <string>

struct TCalcStatus {
    enum class TKind {
        Ready,     // "Ready..." (with the weak-pair note the window adds)
        Limited,   // the value typed into limitedProperty was pulled to its bound
        Message,   // the message of a check or of the engine
    };
    TKind kind = TKind::Ready;
    int limitedProperty = -1;   // property index, pressure 0, for Limited
    std::string message;        // for Message
    // The state shown passed its checks. A refused chart click leaves a valid state with a
    // message beside it, so this is not the same as kind == Ready.
    bool valid = true;

    static TCalcStatus ready() { return {}; }
    static TCalcStatus limited(int property) { return {TKind::Limited, property, {}, true}; }
    static TCalcStatus refused(const std::string& text, bool stateValid) { return {TKind::Message, -1, text, stateValid}; }
    // Ready when Message is empty, else the message of an invalid state.
    static TCalcStatus of(const std::string& message) { return message.empty() ? ready() : refused(message, false); }

    bool operator==(const TCalcStatus&) const = default;
};
