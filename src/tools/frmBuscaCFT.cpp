/*
 * Searches the partner table SUPAEMPR in a modal dialog and writes the chosen type and code into a
 * pair of fields of the asking window. processa builds the query from the filters and fills the
 * grid; a double-click calls escolhe, which finds the pair through destinoParceiro from the asking
 * field's name. The dialog is accepted only after the code is written, and consulta reports that
 * as true.
 */
#include "tools/frmBuscaCFT.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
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
// Asking field's name holds -> type field and code field written. "SIni" (the software house
// pair) must be tested before "Ini". The company register asks too, so the rule does not
// depend on the asking window's name.
struct DestinoCFT {
    const char* contem;
    const char* campoTipo;
    const char* campoCodigo;
};
constexpr DestinoCFT kDestinosCFT[] = {
    {"SIni", "txtTipoEmpresaSInicial", "txtCódigoEmpresaSInicial"},
    {"Ini", "txtTipoEmpresaInicial", "txtCódigoEmpresaInicial"},
    {"Fin", "txtTipoEmpresaFinal", "txtCódigoEmpresaFinal"},
};
}  // namespace

// The first row whose text occurs in the name wins. "txtCódigoEmpresaSInicial" holds both "SIni"
// and "Ini", so the order of the table decides its pair. A name that matches no row gives an empty
// Destino, which escolhe tests through valido().
frmBuscaCFT::Destino frmBuscaCFT::destinoParceiro(const QString& nome) {
    for (const DestinoCFT& d : kDestinosCFT)
        if (nome.contains(QString::fromUtf8(d.contem)))
            return {QString::fromUtf8(d.campoTipo), QString::fromUtf8(d.campoCodigo)};
    return {};
}

frmBuscaCFT::frmBuscaCFT(QWidget* parent, QLineEdit* campoChamador) : QDialog(parent), m_chamador(campoChamador) {
    setObjectName(QStringLiteral("frmBuscaCFT"));
    setWindowTitle(QStringLiteral("Consulta para Selecionar Empresa"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* filtros = new QFormLayout;
    m_tipo = new QComboBox(this);
    m_tipo->setObjectName(QStringLiteral("cboTipo"));
    // Each entry carries its filter value as item data; the empty one here makes processa leave
    // the type condition out.
    m_tipo->addItem(QStringLiteral("Todos"), QString());
    m_tipo->addItem(QStringLiteral("C - Cliente"), QStringLiteral("C"));
    m_tipo->addItem(QStringLiteral("F - Fornecedor"), QStringLiteral("F"));
    m_tipo->addItem(QStringLiteral("T - Transportadora"), QStringLiteral("T"));
    m_tipo->addItem(QStringLiteral("R - Representante"), QStringLiteral("R"));
    m_tipo->addItem(QStringLiteral("O - Outros"), QStringLiteral("O"));
    m_codigo = new QLineEdit(this);
    m_codigo->setObjectName(QStringLiteral("txtCodigo"));
    m_codigo->setMaxLength(5);
    SoDigitos(m_codigo);
    m_nome = new QLineEdit(this);
    m_nome->setObjectName(QStringLiteral("txtNome"));
    m_nome->setMaxLength(60);
    filtros->addRow(QStringLiteral("Tipo"), m_tipo);
    filtros->addRow(QStringLiteral("Código"), m_codigo);
    filtros->addRow(QStringLiteral("Nome / Razão Social"), m_nome);
    layout->addLayout(filtros);
    m_grid = adicionaGradeConsulta(this, layout, {QStringLiteral("Tipo"), QStringLiteral("Código"), QStringLiteral("Nome Abreviado"),
                         QStringLiteral("Razão Social"), QStringLiteral("Status"), QStringLiteral("Contato"),
                         QStringLiteral("Telefone"), QStringLiteral("Celular"), QStringLiteral("FAX"),
                         QStringLiteral("CNPJ"), QStringLiteral("CPF")}, [this](int linha) { escolhe(linha); });
    adicionaProcessarCancelar(this, layout, [this] { processa(); });
    resize(900, 480);
}

bool frmBuscaCFT::consulta(QWidget* parent, QLineEdit* campoChamador) {
    // A local object: exec() blocks until the dialog ends, and its filters and rows go with it on
    // return.
    frmBuscaCFT janela(parent, campoChamador);
    return janela.exec() == QDialog::Accepted;
}

void frmBuscaCFT::processa() {
    m_grid->clearRows();
    // The column order is a contract: it follows the grid's headings, escolhe reads the type from
    // column 0 and the code from column 1, and the row converter adjusts column 9. A column added
    // or moved here must be changed in those places too. The Celular heading is fed by
    // AEMPR_TELEX_CONT1.
    QString sql = QStringLiteral(
        "SELECT AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV, AEMPR_RAZAO_SOCIAL, AEMPR_STATUS, AEMPR_NOME_CONT1, "
        "AEMPR_FONE_CONT1, AEMPR_TELEX_CONT1, AEMPR_FAX_CONT1, AEMPR_CGC, AEMPR_CPF FROM SUPAEMPR WHERE 1 = 1");
    QVariantList p;
    if (const QString t = m_tipo->currentData().toString(); !t.isEmpty()) {
        sql += QStringLiteral(" AND AEMPR_TIPO = ?");
        p << t;
    }
    if (const QString t = SomenteDigitos(m_codigo->text()); !t.isEmpty()) {
        sql += QStringLiteral(" AND AEMPR_CODIGO LIKE ?");
        // A prefix match: typing 12 finds 12, 120 and 12345, but not 312.
        p << t + QLatin1Char('%');
    }
    if (const QString t = m_nome->text().trimmed(); !t.isEmpty()) {
        // The parentheses keep the OR to the two name columns; without them a match on the short
        // name would bypass the type and code filters.
        sql += QStringLiteral(" AND (UPPER(AEMPR_RAZAO_SOCIAL) LIKE ? OR UPPER(AEMPR_NOME_ABREV) LIKE ?)");
        const QString padrao = QLatin1Char('%') + t.toUpper() + QLatin1Char('%');
        // Appended twice, once for each placeholder of the condition above.
        p << padrao << padrao;
    }
    sql += QStringLiteral(" ORDER BY AEMPR_TIPO, AEMPR_CODIGO");
    try {
        QSqlQuery q = gBancoDados().select(sql, p);
        carregaGrid(m_grid, q, [](const QSqlQuery& r) {
            QStringList linha;
            // The count must equal the number of selected columns. Trailing blanks are removed
            // here, so escolhe later writes the type and code without them.
            for (int c = 0; c < 11; ++c) linha << aparaDireita(r.value(c).toString());
            // The host keeps the CNPJ in characters 2 to 15 of AEMPR_CGC.
            linha[9] = linha[9].mid(1).trimmed();
            return linha;
        }, this);
    } catch (const DatabaseError& e) {
        // The error is reported and the method continues, so the columns are still fitted to
        // whatever was loaded.
        reportDatabaseError(this, e, kErrorsGoOn, QStringLiteral("Consulta de parceiros"));
    }
    for (int c = 0; c < m_grid->cols(); ++c) m_grid->ajustaColuna(c);
    // Makes the first match current; an empty result leaves the selection alone.
    if (m_grid->rows() > 0) m_grid->setCurrentRow(0);
}

bool frmBuscaCFT::escolhe(int linha) {
    // Also covers an asking field destroyed in the meantime, since m_chamador is then null. Each
    // false answer in this method comes before the first write, so a refused choice changes no
    // field.
    if (linha < 0 || linha >= m_grid->rows() || !m_chamador) return false;
    const QString tipo = m_grid->textMatrix(linha, 0);
    const QString codigo = m_grid->textMatrix(linha, 1);
    if (codigo.trimmed().isEmpty()) return false;
    const Destino d = destinoParceiro(m_chamador->objectName());
    QWidget* janela = janelaDoCampo(m_chamador);
    // Without a known pair or an asking window there is nowhere to write, and the search stays
    // open.
    if (!d.valido() || !janela) return false;
    auto* campoTipo = janela->findChild<QLineEdit*>(d.campoTipo);
    auto* campoCodigo = janela->findChild<QLineEdit*>(d.campoCodigo);
    // The code field is required, while a missing type field is tolerated and only skipped.
    if (!campoCodigo) return false;
    // Written before the code, so that the validation started by the code's Enter finds the new
    // type already in place.
    if (campoTipo) campoTipo->setText(tipo);
    respondeCampo(campoCodigo, codigo);
    accept();
    return true;
}

}  // namespace vexqz
