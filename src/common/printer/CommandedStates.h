// The states the program commands the board to hold besides the heaters'
// targets: the print fan, the chamber light (on or off, its brightness) and
// the print speed. Their owner keeps what the program last set and compares
// it with what the board reports (its M170 answer); a board that reports
// another state for a few answers in a row (a hang dropped the command) gets
// the command again. The hub wires it: its command paths note every line
// here, and the board's fan reports come here.
#pragma once
#include <atomic>
#include <deque>
#include <mutex>
#include <vector>
#include <QObject>
#include <QString>

class Printer;

class CommandedStates : public QObject {
    Q_OBJECT
public:
    enum Kind { PrintFan, Light, Brightness, Speed, KindCount };

    explicit CommandedStates(Printer& hub);

    // The state a command sets (M106, M107 and M40 the print fan on the
    // board's 0..255 scale; M145 and M144 the light; M146 its brightness;
    // M44 the speed in percent); false for any other command.
    static bool stateOf(const QString& command, Kind* kind, int* value);
    // Notes the state a command sets as the wanted one. An immediate
    // command's is the board's at once; a paced line's once the board has
    // started it (a numbered one) or the numbered line after it.
    void note(const QString& command, bool paced);
    // The board's report of its fans, light and speed (the M170 answer,
    // GUI thread): held against the wanted states.
    void compare(const QString& report);
    // The state last set; -1 when none was.
    int wanted(Kind kind) const;

private:
    // A paced line that set a state: the board holds it once it has started
    // the print line numbered `ranAt` (or a later one). One still on its way
    // as an immediate command set the same state may have run before the
    // command reached the board or after it (beforeCommand).
    struct Paced {
        Kind kind;
        int value;
        QString command;
        qint64 ranAt;
        bool beforeCommand;
    };
    struct Wanted {
        int value = -1;   // -1: never set
        QString command;  // the command that set it, sent again as it was
    };
    // The paced states the board's line shows it has run become its own
    // (m_mutex held).
    void takeRunLocked();
    // Whether the board's state of kind is known by now, and which it is:
    // false while a paced line that sets it has not run for all the board
    // tells (m_mutex held).
    bool boardStateKnownLocked(Kind kind, int reported, Wanted* wanted);
    void countReportsAfresh();
    static bool near(Kind kind, int a, int b);

    Printer& m_hub;
    mutable std::mutex m_mutex;
    Wanted m_wanted[KindCount];
    // What the board holds as the lines it has run and the immediate
    // commands set it, in the board's order (see Heaters for the same rule
    // applied to the heater targets).
    Wanted m_board[KindCount];
    std::deque<Paced> m_paced;
    std::vector<Wanted> m_either[KindCount];
    qint64 m_lastNumbered = 0;
    std::atomic<int> m_reportsPending{0}; // reports older than the last command still to come
    // GUI thread: per state, the reports in a row that showed another one,
    // and the times it was sent again since it was last set (a board that
    // never takes it is not asked for ever).
    int m_differs[KindCount] = {};
    int m_resent[KindCount] = {};
    bool m_fresh[KindCount] = {}; // set anew by a command not of the compare's own (m_mutex)
    std::atomic<bool> m_resending{false}; // the compare sends a state again (GUI thread)
};
