#include "Medidas.h"

#include <QByteArray>
#include <QFile>
#include <sys/resource.h>
#include <time.h>

namespace vexqz::bench {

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

}  // namespace vexqz::bench
