/*
 * Supplies the steps a search window goes through: adicionaGradeConsulta and the button helpers
 * build it, carregaGrid fills its grid from a query, and respondeCampo passes the chosen value to
 * the asking field. The row limit is one static value shared by the callers of carregaGrid.
 */
#include "tools/LookupSupport.h"

#include <QLineEdit>
#include <QSqlQuery>

#include "platform/DialogService.h"
#include "platform/FlexGrid.h"
#include "platform/Keys.h"

namespace vexqz {

namespace {
int& capacidade() {
    // More than any code list holds, and short of the memory and time a grid of millions
    // of rows would take before the user could choose one.
    static int linhas = 300000;
    return linhas;
}
}  // namespace

int capacidadeConsulta() { return capacidade(); }
// Values below 1 are raised to 1, so 0 or -5 still lets one row load.
void setCapacidadeConsulta(int linhas) { capacidade() = qMax(1, linhas); }

QWidget* janelaDoCampo(QWidget* campo) {
    if (!campo) return nullptr;
    // The walk begins at the parent, so the field's own name is not considered.
    for (QWidget* w = campo->parentWidget(); w; w = w->parentWidget())
        if (w->objectName().startsWith(QLatin1String("frm"))) return w;
    return campo->window();
}

void respondeCampo(QLineEdit* campo, const QString& valor) {
    if (!campo) return;
    campo->setText(valor);
    // Queued after setText, so the validation started by Enter reads the new value.
    EnviaTecla(campo);
}

QString aparaDireita(const QString& texto) {
    // Only the end is trimmed: "  AB  " becomes "  AB".
    qsizetype n = texto.size();
    while (n > 0 && texto.at(n - 1).isSpace()) --n;
    return texto.left(n);
}

int carregaGrid(FlexGrid* grid, QSqlQuery& query, const std::function<QStringList(const QSqlQuery&)>& linha,
                QWidget* parent) {
    grid->setUpdatesEnabled(false);
    // The grid's sorting is remembered and held off during the load, so that rows are not
    // reordered as they are added; it is put back afterwards.
    const bool ordenava = grid->isSortingEnabled();
    grid->setSortingEnabled(false);
    int n = 0;
    bool excedeu = false;
    while (query.next()) {
        // Tested after next(), so the message needs a row beyond the limit. With a capacity of 3,
        // three records load silently; a fourth sets excedeu and is not added.
        if (n >= capacidadeConsulta()) {
            excedeu = true;
            break;
        }
        grid->addRow(linha(query));
        ++n;
    }
    grid->setSortingEnabled(ordenava);
    grid->setUpdatesEnabled(true);
    // Shown after updates are enabled again, so the loaded rows can be painted behind the message.
    if (excedeu) DialogService::instance().message(parent, kMsgCapacidadeConsulta, MsgIcon::None);
    return n;
}

}  // namespace vexqz

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/FlexGrid.h"

namespace vexqz {

FlexGrid* adicionaGradeConsulta(QDialog* janela, QVBoxLayout* layout, const QStringList& titulos,
                                const std::function<void(int)>& escolhe) {
    auto* grid = new FlexGrid(janela);
    grid->setObjectName(QStringLiteral("grdConsulta"));
    if (!titulos.isEmpty()) grid->setHeadings(titulos);
    // Empty until the search runs: each column as wide as its heading, none cut.
    for (int c = 0; c < grid->cols(); ++c) grid->ajustaColuna(c);
    grid->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(grid);
    // janela is the connection's context, so the call ends with the window; escolhe is copied into
    // the lambda and may outlive the caller's argument.
    QObject::connect(grid, &FlexGrid::rowDoubleClicked, janela, [escolhe](int linha) { escolhe(linha); });
    return grid;
}

static QPushButton* novoCancelar(QDialog* janela) {
    auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"));
    cancelar->setObjectName(QStringLiteral("cmdCancelar"));
    // Buttons in a QDialog are auto-default; switching this off keeps Enter in a filter field from
    // pressing Cancel.
    cancelar->setAutoDefault(false);
    QObject::connect(cancelar, &QPushButton::clicked, janela, &QDialog::reject);
    return cancelar;
}

void adicionaCancelar(QDialog* janela, QVBoxLayout* layout) {
    layout->addWidget(novoCancelar(janela), 0, Qt::AlignRight);
}

QPushButton* adicionaProcessarCancelar(QDialog* janela, QVBoxLayout* layout, const std::function<void()>& processa) {
    auto* botoes = new QHBoxLayout;
    auto* processar = new QPushButton(QStringLiteral("&Processar"));
    processar->setObjectName(QStringLiteral("cmdProcessar"));
    botoes->addStretch();
    botoes->addWidget(processar);
    botoes->addWidget(novoCancelar(janela));
    layout->addLayout(botoes);
    QObject::connect(processar, &QPushButton::clicked, janela, [processa] { processa(); });
    return processar;
}

}  // namespace vexqz
