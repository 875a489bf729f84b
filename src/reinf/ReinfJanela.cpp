/*
 * Shared base for the register windows: it builds their input fields, option groups and grids,
 * runs their database work under one error policy, and fills the grids. The free functions at the
 * end turn typed digits into dates and database values into cell texts. They come in pairs, a text
 * to show and a key that sorts correctly as plain text. A window puts both in its rows, and enche
 * links the shown column to its key column.
 */
#include "reinf/ReinfJanela.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "common/Consultas.h"
#include "common/Dates.h"
#include "common/Grade.h"
#include "common/Numeros.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "frame/Regras.h"
#include "platform/FlexGrid.h"
#include "platform/MaskedEdit.h"
#include "tools/frmCalendar.h"
#include "tools/frmGridAll.h"

namespace vexqz::reinf {

JanelaReinf::JanelaReinf(QWidget* parent) : nfp::JanelaNfp(parent) {}

// Runs the body and answers whether it finished. A locked record only warns, so the user can try
// again; another database error is shown and ends the program. Exceptions of other types pass
// through to the caller.
bool JanelaReinf::protegido(const std::function<void()>& body) {
    try {
        body();
        return true;
    } catch (const DatabaseError& e) {
        if (e.kind() == DbErrorKind::Locked) {
            DialogService::instance().message(nullptr, kMsgRegistroBloqueado, MsgIcon::Warning);
        } else {
            MostraErroBanco(e);
            nfp::encerraPrograma();
        }
        return false;
    }
}

MaskedEdit* JanelaReinf::novaData(const QString& nome) {
    auto* e = new MaskedEdit(QStringLiteral("##/##/####"), this);
    e->setObjectName(nome);
    // Measured with one digit more than the mask holds, plus 12 pixels, so a full date is not cut
    // off.
    e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("99/99/99999")) + 12);
    return e;
}

MaskedEdit* JanelaReinf::novoMes(const QString& nome) {
    auto* e = new MaskedEdit(QStringLiteral("##/####"), this);
    e->setObjectName(nome);
    e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("99/99999")) + 12);
    return e;
}

QComboBox* JanelaReinf::novaLista(const QString& nome, const QStringList& itens) {
    auto* c = new QComboBox(this);
    c->setObjectName(nome);
    c->addItems(itens);
    // Qt selects the first item when an empty combo is filled; -1 leaves the list with no choice
    // made.
    c->setCurrentIndex(-1);
    return c;
}

// Appends the new buttons to opcoes. Pass it empty and give at least one text: the first entry of
// the list is the one checked, and positions then match the number in each object name.
QGroupBox* JanelaReinf::novasOpcoes(const QString& titulo, const QString& nome, const QStringList& textos,
                                    QList<QRadioButton*>& opcoes) {
    auto* g = new QGroupBox(titulo, this);
    auto* l = new QHBoxLayout(g);
    for (int i = 0; i < textos.size(); ++i) {
        auto* o = new QRadioButton(textos.at(i), g);
        o->setObjectName(nome + QString::number(i));
        l->addWidget(o);
        opcoes << o;
    }
    l->addStretch(1);
    opcoes.first()->setChecked(true);
    return g;
}

FlexGrid* JanelaReinf::novaGrade(const QString& nome, const QString& dica) {
    auto* g = new FlexGrid(this);
    g->setObjectName(nome);
    registra(g, dica, {}, [g] { CopiaSelecaoGrid(g); });
    return g;
}

void JanelaReinf::enche(FlexGrid* grade, const QList<ColunaGrade>& colunas, const QList<QStringList>& linhas,
                        int estica) {
    grade->setUpdatesEnabled(false);
    grade->clearRows();
    QStringList titulos;
    for (const ColunaGrade& c : colunas) titulos << c.titulo;
    grade->setHeadings(titulos);
    for (const QStringList& l : linhas) grade->addRow(l);
    // An empty result still gets one blank row, so that selecting row 0 below has a row to land
    // on.
    if (linhas.isEmpty()) grade->addRow();
    for (int i = 0; i < colunas.size(); ++i) {
        const ColunaGrade& c = colunas.at(i);
        grade->setColAlignment(i, c.alinhamento);
        if (c.oculta) {
            // Width 0 hides a column but keeps its cells, so it can hold the sort key of a visible
            // one.
            grade->setColWidth(i, 0);
            continue;
        }
        grade->ajustaColuna(i);
        if (c.chave >= 0) grade->setSortKeyColumn(i, c.chave);
    }
    if (estica >= 0) {
        int soma = 0;
        for (int i = 0; i < colunas.size(); ++i)
            if (i != estica) soma += grade->colWidth(i);
        // The stretched column takes what the others leave, less 4 pixels, and is never narrowed:
        // with a viewport of 600 and 400 used, it grows to 196 only if it was smaller.
        const int livre = grade->viewport()->width() - soma - 4;
        if (livre > grade->colWidth(estica)) grade->setColWidth(estica, livre);
    }
    grade->setCurrentRow(0);
    grade->setUpdatesEnabled(true);
}

bool JanelaReinf::validaUnidade(QLineEdit* campo, QLabel* descricao, QWidget* proximo) {
    return validaUnidadeEm(campo, descricao, proximo);
}

void JanelaReinf::consulta(QLineEdit* campo, const QString& titulo, const QString& sql, const QVariantList& params) {
    // Title and SQL travel through the session, so both are set before the call; only the bound
    // parameters are passed directly.
    gSessao().gTituloConsulta = titulo;
    gSessao().gSQLConsulta = sql;
    frmGridAll::consulta(this, campo, params);
}

void JanelaReinf::calendario(MaskedEdit* campo) {
    abreCalendarioDoCampo(campo, false);
    campo->setFocus();
}

// Takes digits without separators, day first: "05032024" gives 5 March 2024. Six digits get their
// century first; another length, or an impossible day or month, gives an invalid date.
QDate dataDigitada(const QString& digitos) {
    QString t = digitos.trimmed();
    if (t.size() == 6) t = DataComSeculo(t);
    if (t.size() != 8) return {};
    return QDate(t.mid(4, 4).toInt(), t.mid(2, 2).toInt(), t.left(2).toInt());
}

QString dataGrade(const QVariant& v, const QString& vazio) {
    const QDate d = adm::dataDoBanco(v);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : vazio;
}

// Year first makes text order chronological: 05/03/2024 becomes "20240305". A missing date becomes
// zeros and sorts before the real ones.
QString chaveData(const QVariant& v) {
    const QDate d = adm::dataDoBanco(v);
    return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QStringLiteral("00000000");
}

QString valorGrade(const QVariant& v) { return Valor::fromVariant(v).toDisplay(2); }

// Zero-filled, so that the grid's text sort of the key orders the amounts by value.
QString chaveValor(const QVariant& v) { return Valor::fromVariant(v).toPlain(2).rightJustified(20, QLatin1Char('0')); }

}  // namespace vexqz::reinf
