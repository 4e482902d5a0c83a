// One print job (or one levelling run) carried from start to end in a worker
// thread that the starting screen owns: the file is filed into the print
// history, the heaters are brought to temperature, the print-file loop of the
// printer hub streams the file, and the head is parked at the end. The object
// blocks its thread for the whole job and reports the end with
// sig_printWorkDelete; its owner then stops the thread and deletes it.
#pragma once
#include <atomic>
#include <functional>
#include <QObject>
#include <QString>
#include <QStringList>

class Printer;
struct JobFailure;

class PrintWork : public QObject {
    Q_OBJECT
public:
    // Made in the owner's thread before the job's thread starts: clears the
    // hub's stop request of an earlier job there, not in the job's thread.
    PrintWork(Printer* printer, const QString& file);

    // T1 (logged only), T0 and platform temperatures of the job, in degrees.
    void setPrintTemperature(int modelTemp, int supportTemp, int platformTemp);
    void setLevelValue(float value);
    void setJobValue(int value);
    void setSpareValue(int value);
    void setSnapIndex(int index);
    // Called from the GUI thread while the job runs.
    void stopPrint();

    QString file() const;
    int result() const { return m_result.load(); }

    // Why nothing of the file at path could be printed, found from its head
    // alone (cheap: the screens ask before anything of the job moves or
    // heats): a .gx header whose G-code offset lies in the header, an image
    // or past the end, lines ended by carriage returns alone, or no extruder
    // temperature (extruderTemp 0). Empty reason: none found.
    static JobFailure unprintable(const QString& path, int extruderTemp);
    // Where a job of path is filed in the print history (the file itself
    // when it lies there already).
    static QString historyTargetOf(const QString& path);

signals:
    // Why the job failed, in the operator's language (English in the log).
    void sig_errorOccured(int err, QString errmsg);
    void sig_printStart();
    void sig_printWorkDelete(int, QString);
    void sig_printHeatingStart();
    void sig_printFileComplete(int);
    void sig_printWaitStable(int time);
    void sig_printEndHome();
    // The job reads its history copy from now on, not the file it was
    // started on.
    void sig_fileFiled();

public slots:
    void print();
    void printSingle();
    void slot_autoLevel();
    void calibrationPrintLine();
    void slot_deleteLater();

private:
    // Refuses a file unprintable() finds (false then; the job has ended).
    bool checkFile();
    // Gives the job its number and records before its file is filed and
    // anything heats (Printer::startJob); false when it does not start.
    bool acceptJob();
    void addPrintFileToHistoryDir();
    // Heating, temperature wait, optional levelling, print, parking: the
    // part of the job after it has been filed.
    void runFromHeating();
    bool waitForTemperatures();
    bool waitExtruderStable();
    // The end's park: the lift (and X), then, once the lift has run, the
    // head to the front. False when the board's verdict cut it or the lift
    // could not be proven run (the head is then never moved in Y: at the
    // part's height it would drag over the part).
    bool waitZAxisHome();
    // Park moves sent and proven run (see the definition); false when they
    // could not be, or `over` came first.
    bool parkMoves(const QStringList& moves, const std::function<bool()>& over);
    void finish(int code);

    Printer* m_printer;
    QString m_file;
    // The job took its identity and its print loop has not ended it: a job
    // that ends before the loop (a stop while it heats) ends its records.
    bool m_recordsOpen = false;
    std::atomic<bool> m_stop;
    // The job's work on the machine (Printer::beginWork): its thread asks
    // and raises that work's stop, never a later one's.
    quint64 m_work = 0;
    bool m_jobFlag;
    std::atomic<int> m_result;
    // Set by the first end of the job: the heaters-off, speed reset, parking
    // and end report run once per job, whichever path reaches them first.
    std::atomic<bool> m_ended;
    std::atomic<int> m_modelTemp;
    std::atomic<int> m_supportTemp;
    std::atomic<int> m_paltform;
    int m_spareValue;
    int m_snapIndex;
    float m_levelValue;
    int m_jobValue;
};
