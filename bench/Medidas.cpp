/*
 * Takes the benchmarks' readings from an elapsed-time clock, the process's own counters and
 * Linux's /proc. LacunaPulsos records the longest gap its LongRun callback has seen, and maiorMs
 * and fimDaMaiorMs also weigh the wait still open when they are called.
 */
#include "Medidas.h"

#include <QByteArray>
#include <QFile>
#include <algorithm>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include "run/LongRun.h"

namespace vexqz::bench {

// The clock starts first because the callback reads it. Pulses at 100, 400 and 500 ms leave a
// longest gap of 300 ending at 400; a reading at 950 then gives 450 ending at 950.
LacunaPulsos::LacunaPulsos() {
    m_relogio.start();
    m_corrida = std::make_unique<LongRun>(&m_janela, [this] {
        const qint64 agora = m_relogio.nsecsElapsed();
        if (agora - m_ultimoNs > m_maiorNs) {
            m_maiorNs = agora - m_ultimoNs;
            m_fimDaMaiorNs = agora;
        }
        m_ultimoNs = agora;
        ++m_pulsos;
    });
}

// Defined here, where LongRun is a complete type, as the unique_ptr needs in order to delete it.
LacunaPulsos::~LacunaPulsos() = default;

double LacunaPulsos::maiorMs() const { return std::max(m_maiorNs, m_relogio.nsecsElapsed() - m_ultimoNs) / 1e6; }

double LacunaPulsos::fimDaMaiorMs() const {
    const qint64 agora = m_relogio.nsecsElapsed();
    return (agora - m_ultimoNs > m_maiorNs ? agora : m_fimDaMaiorNs) / 1e6;
}

long picoMemoriaMb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& linha : status.readAll().split('\n'))
            if (linha.startsWith("VmHWM:")) return linha.mid(6).trimmed().split(' ').value(0).toLong() / 1024;
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss / 1024;
}

void zeraPicoMemoria() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly)) refs.write("5");
}

double segundosCpu() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

double segundosCpuDe(long pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly)) return -1;
    // The fields after the command's name (which may hold blanks), from the state on: utime
    // and stime are the 12th and 13th of them.
    const QByteArray texto = stat.readAll();
    // The last ')' is sought because the name may contain one itself. The two times are in clock
    // ticks: 250 + 50 at 100 per second give 3 s.
    const QList<QByteArray> campos = texto.mid(texto.lastIndexOf(')') + 2).split(' ');
    if (campos.size() < 13) return -1;
    return double(campos.at(11).toLongLong() + campos.at(12).toLongLong()) / double(sysconf(_SC_CLK_TCK));
}

}  // namespace vexqz::bench
