#include "tools/LookupSupport.h"

#include <QLineEdit>
#include <QSqlQuery>

#include "platform/DialogService.h"
#include "platform/FlexGrid.h"
#include "platform/Keys.h"

namespace vexqz {

namespace {
int& capacidade() {
    // The old grid held about this many rows before running out of memory.
    static int linhas = 300000;
    return linhas;
}
}  // namespace

int capacidadeConsulta() { return capacidade(); }
void setCapacidadeConsulta(int linhas) { capacidade() = qMax(1, linhas); }

QWidget* janelaDoCampo(QWidget* campo) {
    if (!campo) return nullptr;
    for (QWidget* w = campo->parentWidget(); w; w = w->parentWidget())
        if (w->objectName().startsWith(QLatin1String("frm"))) return w;
    return campo->window();
}

void respondeCampo(QLineEdit* campo, const QString& valor) {
    if (!campo) return;
    campo->setText(valor);
    EnviaTecla(campo);
}

QString aparaDireita(const QString& texto) {
    qsizetype n = texto.size();
    while (n > 0 && texto.at(n - 1).isSpace()) --n;
    return texto.left(n);
}

int carregaGrid(FlexGrid* grid, QSqlQuery& query, const std::function<QStringList(const QSqlQuery&)>& linha,
                QWidget* parent) {
    grid->setUpdatesEnabled(false);
    const bool ordenava = grid->isSortingEnabled();
    grid->setSortingEnabled(false);
    int n = 0;
    bool excedeu = false;
    while (query.next()) {
        if (n >= capacidadeConsulta()) {
            excedeu = true;
            break;
        }
        grid->addRow(linha(query));
        ++n;
    }
    grid->setSortingEnabled(ordenava);
    grid->setUpdatesEnabled(true);
    if (excedeu) DialogService::instance().message(parent, kMsgCapacidadeConsulta, MsgIcon::None);
    return n;
}

}  // namespace vexqz
