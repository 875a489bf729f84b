#pragma once
// What the benchmarks measure beside the wall clock: the desk's longest wait for a repaint
// during a run, the peak resident memory and the processor time of this process.

#include <QElapsedTimer>
#include <QObject>
#include <memory>

namespace vexqz {
class LongRun;
}

namespace vexqz::bench {

// The desk's longest wait for a repaint during a run, as its window runs it: for as long as it
// lives, a LongRun over a stand-in window, and the time between the pulses that let the events
// through (from its start to the first one and from the last one to the reading included).
class LacunaPulsos {
public:
    LacunaPulsos();
    ~LacunaPulsos();
    LacunaPulsos(const LacunaPulsos&) = delete;
    LacunaPulsos& operator=(const LacunaPulsos&) = delete;
    double maiorMs() const;
    // The longest wait that a pulse ended (the wait from the last pulse to the reading left out).
    double maiorEntrePulsosMs() const { return m_maiorNs / 1e6; }
    // Where the longest wait ended, in ms from the start (the reading's time when it is the last).
    double fimDaMaiorMs() const;
    int pulsos() const { return m_pulsos; }

private:
    QObject m_janela;
    QElapsedTimer m_relogio;
    qint64 m_ultimoNs = 0;
    qint64 m_maiorNs = 0;
    qint64 m_fimDaMaiorNs = 0;
    int m_pulsos = 0;
    std::unique_ptr<LongRun> m_corrida;
};

// The peak resident memory since the start or the last zeraPicoMemoria, in MB.
long picoMemoriaMb();
// Starts the peak again from what is resident now, so a phase's peak is its own and not the
// building's before it (Linux; elsewhere the peak stays the process's).
void zeraPicoMemoria();
// Seconds of processor this process has used: on a loaded machine the wall clock counts the
// time other work held the cores, this does not (on PostgreSQL the server's own work is left out).
double segundosCpu();
// Seconds of processor the process pid has used (user and system), read from /proc: a local
// server's backend, whose work the program waits for. Negative when it cannot be read.
double segundosCpuDe(long pid);

}  // namespace vexqz::bench
