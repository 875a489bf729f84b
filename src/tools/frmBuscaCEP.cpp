/*
 * Searches the CEP table in a modal dialog and hands the chosen code to the asking window.
 * consulta runs the dialog, processa turns the filled filters into one parameterised query and
 * loads the grid, and a double-click reaches escolhe. Only a successful escolhe accepts the
 * dialog, so consulta answers true just when a code was written.
 */
#include "tools/frmBuscaCEP.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

#include "common/ErrorReport.h"
#include "common/Foco.h"
#include "common/Texto.h"
#include "platform/Database.h"
#include "platform/FlexGrid.h"
#include "tools/LookupSupport.h"

namespace vexqz {

namespace {
// Asking field's name holds -> field written. The first match wins; the last row is the default.
struct DestinoCEP {
    const char* contem;
    const char* campo;
};
constexpr DestinoCEP kDestinosCEP[] = {
    {"Inicial", "txtCEPInicial"},
    {"Final", "txtCEPFinal"},
    {"", "txtCEP"},
};
}  // namespace

// Scans the table in order and stops at the first text contained in the name: "txtCEPFinal" does
// not hold "Inicial", matches "Final" and so gives "txtCEPFinal".
QString frmBuscaCEP::campoCEPDestino(const QString& nome) {
    for (const DestinoCEP& d : kDestinosCEP)
        if (nome.contains(QLatin1String(d.contem))) return QLatin1String(d.campo);
    return {};
}

frmBuscaCEP::frmBuscaCEP(QWidget* parent, QLineEdit* campoChamador) : QDialog(parent), m_chamador(campoChamador) {
    setObjectName(QStringLiteral("frmBuscaCEP"));
    setWindowTitle(QStringLiteral("Consulta para Selecionar CEP"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* filtros = new QFormLayout;
    auto novo = [this](const char* nome, int tamanho) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        e->setMaxLength(tamanho);
        return e;
    };
    m_cep = novo("txtCEP", 8);
    // Keeps the filter numeric; processa still passes the text through SomenteDigitos before using
    // it.
    SoDigitos(m_cep);
    m_endereco = novo("txtEndereco", 60);
    m_cidade = novo("txtCidade", 40);
    m_uf = novo("txtUF", 2);
    filtros->addRow(QStringLiteral("CEP (início)"), m_cep);
    filtros->addRow(QStringLiteral("Endereço"), m_endereco);
    filtros->addRow(QStringLiteral("Cidade"), m_cidade);
    filtros->addRow(QStringLiteral("UF"), m_uf);
    layout->addLayout(filtros);
    m_grid = adicionaGradeConsulta(this, layout, {QStringLiteral("CEP"), QStringLiteral("Endereço"), QStringLiteral("Bairro"),
                         QStringLiteral("Cidade"), QStringLiteral("UF")}, [this](int linha) { escolhe(linha); });
    adicionaProcessarCancelar(this, layout, [this] { processa(); });
    resize(760, 460);
}

bool frmBuscaCEP::consulta(QWidget* parent, QLineEdit* campoChamador) {
    // Lives on the stack for the length of exec(), so the filters and rows start afresh at each
    // search.
    frmBuscaCEP janela(parent, campoChamador);
    return janela.exec() == QDialog::Accepted;
}

void frmBuscaCEP::processa() {
    // Cleared before the query, so a failed search does not leave the previous rows on show.
    m_grid->clearRows();
    // The constant condition lets each filter add its own " AND ..." without knowing whether
    // another came before. Each added placeholder needs its value appended to p in the same order.
    QString sql = QStringLiteral("SELECT CEP, ENDERECO, BAIRRO, CIDADE, UF FROM CEP WHERE 1 = 1");
    QVariantList p;
    if (const QString t = SomenteDigitos(m_cep->text()); !t.isEmpty()) {
        sql += QStringLiteral(" AND CEP LIKE ?");
        // Matches from the start of the code: typing 013 searches for "013%".
        p << t + QLatin1Char('%');
    }
    if (const QString t = m_endereco->text().trimmed(); !t.isEmpty()) {
        sql += QStringLiteral(" AND UPPER(ENDERECO) LIKE ?");
        // Matches anywhere in the address, and both sides are in upper case: "flores" searches for
        // "%FLORES%".
        p << QLatin1Char('%') + t.toUpper() + QLatin1Char('%');
    }
    if (const QString t = m_cidade->text().trimmed(); !t.isEmpty()) {
        sql += QStringLiteral(" AND UPPER(CIDADE) LIKE ?");
        p << QLatin1Char('%') + t.toUpper() + QLatin1Char('%');
    }
    if (const QString t = m_uf->text().trimmed(); !t.isEmpty()) {
        // Compared whole, without wildcards, unlike the other filters.
        sql += QStringLiteral(" AND UF = ?");
        p << t.toUpper();
    }
    sql += QStringLiteral(" ORDER BY CEP");
    try {
        QSqlQuery q = gBancoDados().select(sql, p);
        carregaGrid(m_grid, q, [](const QSqlQuery& r) {
            return QStringList{r.value(0).toString(), aparaDireita(r.value(1).toString()),
                               aparaDireita(r.value(2).toString()), aparaDireita(r.value(3).toString()),
                               aparaDireita(r.value(4).toString())};
        }, this);
    } catch (const DatabaseError& e) {
        // After the report the method goes on, with whatever rows were loaded before the error.
        reportDatabaseError(this, e, kErrorsGoOn, QStringLiteral("Consulta de CEP"));
    }
    // The last column is left out because adicionaGradeConsulta makes it stretch to the grid's
    // edge.
    for (int c = 0; c < m_grid->cols() - 1; ++c) m_grid->ajustaColuna(c);
    if (m_grid->rows() > 0) m_grid->setCurrentRow(0);
}

bool frmBuscaCEP::escolhe(int linha) {
    // A false answer at this or a later test leaves the dialog open and the asking window
    // untouched.
    if (linha < 0 || linha >= m_grid->rows()) return false;
    const QString cep = m_grid->textMatrix(linha, 0);
    // m_chamador is a QPointer, so it reads null if the asking field was destroyed while the
    // search was open.
    if (cep.trimmed().isEmpty() || !m_chamador) return false;
    QWidget* janela = janelaDoCampo(m_chamador);
    const QString nome = campoCEPDestino(m_chamador->objectName());
    // The receiving field is looked up by name in the asking window, so it can be another field
    // than the one that asked.
    QLineEdit* destino = janela ? janela->findChild<QLineEdit*>(nome) : nullptr;
    if (!destino) return false;
    // The value is written and its Enter queued before accept() ends the modal loop.
    respondeCampo(destino, cep);
    accept();
    return true;
}

}  // namespace vexqz
