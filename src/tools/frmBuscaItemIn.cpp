/*
 * Searches the item register of the login company and answers the asking field with the chosen
 * code. The register name in xModulo decides the table, the grid columns and which filter pairs
 * have a test, so consulta sets it before the window is shown; showEvent then enables only the
 * pairs that apply. processa builds one query from the two text boxes and the ticked pairs and
 * fills the grid. A double-click goes to escolhe, which finds the destination field through
 * campoItemDestino, writes the code there and accepts the dialog.
 */
#include "tools/frmBuscaItemIn.h"

#include <QCheckBox>
#include <QDate>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

#include "common/ErrorReport.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "common/Valor.h"
#include "platform/Database.h"
#include "platform/FlexGrid.h"
#include "tools/LookupSupport.h"

namespace vexqz {

namespace {

const QString kModuloSped = QStringLiteral("QZSCadastroItem");
const QString kModuloIn86 = QStringLiteral("QZCadastroItem");

// The presence filters. A pair is offered for the item registers it names (empty: both); its
// test is a correlated condition on the listed register, alias X, against the item row I.
struct FiltroItem {
    // Base of the objectName of both boxes: chkInv stands for chkInv(0) and chkInv(1).
    const char* caixa;
    const char* rotulo;  // caption after "Com " / "Sem "
    const char* modulo;
    const char* tabela;
    // Goes into the SQL text as it stands, so it may use only the aliases X and I. processa adds
    // the company match itself.
    const char* condicao;
};
// chkNFs and chkNFe have one row for each register, because the tables differ: the first register
// keeps both kinds in one table, told apart by TIPONOTA, while the second has a table for each.
// chkNFSs and chkNFSe have a row for QZCadastroItem only, so they stay disabled for the other
// register.
constexpr FiltroItem kFiltros[] = {
    {"chkNFs", "NF-e (Emissão Própria)", "QZSCadastroItem", "QZSFisNFPrIt", "X.MERCADORIA = I.CODIGOITEM AND X.TIPONOTA = 'S'"},
    {"chkNFe", "NF-e (Terceiros)", "QZSCadastroItem", "QZSFisNFPrIt", "X.MERCADORIA = I.CODIGOITEM AND X.TIPONOTA = 'E'"},
    {"chkNFs", "NF-e (Emissão Própria)", "QZCadastroItem", "QZFisNFPJI", "X.MERCADORIA = I.CODIGOITEM"},
    {"chkNFe", "NF-e (Terceiros)", "QZCadastroItem", "QZFisNFTrI", "X.MERCADORIA = I.CODIGOITEM"},
    {"chkNFSs", "NFS (Emissão Própria)", "QZCadastroItem", "QZFisNFSrI", "X.SERVICO = I.CODIGOITEM"},
    {"chkNFSe", "NFS (Terceiros)", "QZCadastroItem", "QZFisNFSrTI", "X.SERVICO = I.CODIGOITEM"},
    {"chkEstq", "Reg. Estoque", "", "QZEstEstoque", "X.MERCADORIA = I.CODIGOITEM"},
    {"chkInv", "Reg. Inventario", "", "QZEstInv", "X.MERCADORIA = I.CODIGOITEM"},
    {"chkEst", "Estrutura", "", "QZEstProduto", "(X.PRODUTO = I.CODIGOITEM OR X.INSUMO = I.CODIGOITEM)"},
};

// The pairs as shown, in order (a pair may have a test for each register).
struct Par {
    const char* caixa;
    const char* rotulo;
};
// The names must match those in kFiltros, since the two tables are joined by name alone. A pair
// without a match would be shown but stay disabled and add no condition.
constexpr Par kPares[] = {
    {"chkNFs", "NF-e (Emissão Própria)"}, {"chkNFe", "NF-e (Terceiros)"}, {"chkNFSs", "NFS (Emissão Própria)"},
    {"chkNFSe", "NFS (Terceiros)"},       {"chkEstq", "Reg. Estoque"},    {"chkInv", "Reg. Inventario"},
    {"chkEst", "Estrutura"},
};

// Returns the test of a pair for the given register, or null when it has none. chkEstq fits
// whatever the register, as its modulo is empty; chkNFSs with QZSCadastroItem gives null.
// habilitaFiltros and processa both ask here, so a disabled box can't filter even if it is ticked.
const FiltroItem* filtroDe(const QString& caixa, const QString& modulo) {
    for (const FiltroItem& f : kFiltros)
        if (caixa == QLatin1String(f.caixa) && (!*f.modulo || modulo == QLatin1String(f.modulo))) return &f;
    return nullptr;
}

// Asking window's name begins with / asking field's name holds -> field written. porExtremo: the
// field's name gets "Inicial" or "Final" after the one the asking field's name holds. First match wins.
struct DestinoItem {
    const char* prefixoJanela;
    const char* contem;
    const char* campo;
    bool porExtremo;
};
// Order matters: an empty contem is found in every field name, so that row catches what is left
// for its window prefix and must stay after the others. In a frmMov window a field named txtInsumo
// is answered itself, while a name holding none of the listed parts leads to txtMercadoria.
constexpr DestinoItem kDestinos[] = {
    {"frmTab", "CódigoItem", "txtCódigoItem", false},
    {"frmMov", "MercadoriaCP", "txtMercadoriaCP", false},
    {"frmMov", "MercadoriaTer", "txtMercadoriaTer", false},
    {"frmMov", "Produto", "txtProduto", false},
    {"frmMov", "Insumo", "txtInsumo", false},
    {"frmMov", "", "txtMercadoria", false},
    {"frmCon", "CodigoTer", "txtCodigoTer", true},
    {"frmCon", "CodigoQua", "txtCodigoQua", true},
    {"frmCon", "CodigoSec", "txtCodigoSec", true},
    {"frmCon", "", "txtCodigo", true},
};

// Turns 20240305 into 05/03/2024. Text that is not a real date in that form comes back trimmed, so
// the grid still shows what is stored.
QString dataAtualizacao(const QString& yyyymmdd) {
    const QDate d = QDate::fromString(yyyymmdd.trimmed(), QStringLiteral("yyyyMMdd"));
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : yyyymmdd.trimmed();
}

}  // namespace

// For a frmCon window, txtCodigoTerFinal matches CodigoTer and gives txtCodigoTer plus Final. The
// first matching row settles the answer: with porExtremo set and neither Inicial nor Final in the
// name, the result is empty and later rows are not tried. The comparison is case-sensitive.
QString frmBuscaItemIn::campoItemDestino(const QString& janela, const QString& campo) {
    for (const DestinoItem& d : kDestinos) {
        if (!janela.startsWith(QLatin1String(d.prefixoJanela)) || !campo.contains(QString::fromUtf8(d.contem)))
            continue;
        const QString nome = QString::fromUtf8(d.campo);
        if (!d.porExtremo) return nome;
        if (campo.contains(QLatin1String("Inicial"))) return nome + QStringLiteral("Inicial");
        if (campo.contains(QLatin1String("Final"))) return nome + QStringLiteral("Final");
        return {};
    }
    return {};
}

// The register is not known yet at this point, so the grid starts without headings and the boxes
// are left as created; processa and showEvent complete both.
frmBuscaItemIn::frmBuscaItemIn(QWidget* parent, QLineEdit* campoChamador)
    : QDialog(parent), m_chamador(campoChamador) {
    setObjectName(QStringLiteral("frmBuscaItemIn"));
    // Its own caption, whatever gTituloConsulta holds.
    setWindowTitle(QStringLiteral("Consulta para Selecionar Código de Item"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    // Never visible; it only carries the register name from the caller to habilitaFiltros and
    // processa.
    m_modulo = new QLineEdit(this);
    m_modulo->setObjectName(QStringLiteral("xModulo"));
    m_modulo->hide();
    auto* campos = new QFormLayout;
    m_codigo = new QLineEdit(this);
    m_codigo->setObjectName(QStringLiteral("txtCodigo"));
    m_codigo->setMaxLength(20);
    m_descricao = new QLineEdit(this);
    m_descricao->setObjectName(QStringLiteral("txtDescricao"));
    m_descricao->setMaxLength(80);
    campos->addRow(QStringLiteral("Código (início)"), m_codigo);
    campos->addRow(QStringLiteral("Descrição"), m_descricao);
    layout->addLayout(campos);
    auto* grupo = new QGroupBox(QStringLiteral("Filtros"), this);
    grupo->setObjectName(QStringLiteral("fraFiltros"));
    auto* grade = new QGridLayout(grupo);
    int linha = 0;
    for (const Par& p : kPares) {
        for (int i = 0; i < 2; ++i) {
            const QString rotulo = (i == 0 ? QStringLiteral("Com ") : QStringLiteral("Sem ")) + QString::fromUtf8(p.rotulo);
            auto* c = new QCheckBox(rotulo, grupo);
            c->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(p.caixa)).arg(i));
            // Two pairs share a grid row, four columns in all. The third pair has linha 2, so its
            // boxes land in row 1, columns 0 and 1; the fourth lands in row 1, columns 2 and 3.
            grade->addWidget(c, linha / 2, (linha % 2) * 2 + i);
        }
        ++linha;
    }
    layout->addWidget(grupo);
    m_grid = adicionaGradeConsulta(this, layout, {}, [this](int linha) { escolhe(linha); });
    adicionaProcessarCancelar(this, layout, [this] { processa(); });
    resize(900, 520);
}

// True means that a code was written, because only escolhe accepts the dialog here. An unknown
// caixaCom is ignored and the window opens with nothing ticked.
bool frmBuscaItemIn::consulta(QWidget* parent, QLineEdit* campoChamador, const QString& modulo,
                              const QString& caixaCom) {
    frmBuscaItemIn janela(parent, campoChamador);
    janela.xModulo()->setText(modulo);
    if (QCheckBox* c = caixaCom.isEmpty() ? nullptr : janela.caixa(caixaCom, 0)) c->setChecked(true);
    return janela.exec() == QDialog::Accepted;
}

// The boxes are children of the group box, not of the dialog, and are found because findChild
// searches the whole tree below the window.
QCheckBox* frmBuscaItemIn::caixa(const QString& nome, int indice) const {
    return findChild<QCheckBox*>(QStringLiteral("%1(%2)").arg(nome).arg(indice));
}

// Done on showing rather than in the constructor, as xModulo is filled between the two.
void frmBuscaItemIn::showEvent(QShowEvent* event) {
    habilitaFiltros();
    QDialog::showEvent(event);
}

void frmBuscaItemIn::habilitaFiltros() {
    // A pair with no register to test for this item register is shown but cannot be ticked.
    const QString modulo = m_modulo->text().trimmed();
    for (const Par& p : kPares) {
        const bool ha = filtroDe(QLatin1String(p.caixa), modulo) != nullptr;
        for (int i = 0; i < 2; ++i)
            if (QCheckBox* c = caixa(QLatin1String(p.caixa), i)) c->setEnabled(ha);
    }
}

void frmBuscaItemIn::processa() {
    // Cleared before the register is checked, so an unknown register leaves an empty grid instead
    // of the previous result.
    m_grid->clearRows();
    const QString modulo = m_modulo->text().trimmed();
    const bool sped = modulo == kModuloSped;
    if (!sped && modulo != kModuloIn86) return;  // only the two item registers are searched
    if (sped)
        m_grid->setHeadings({QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Código de Barras"),
                             QStringLiteral("Unidade"), QStringLiteral("Tipo"), QStringLiteral("NCM"),
                             QStringLiteral("EX IPI"), QStringLiteral("Gênero"), QStringLiteral("Serviço"),
                             QStringLiteral("Alíq. ICMS"), QStringLiteral("Atualização")});
    else
        m_grid->setHeadings({QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Atualização")});

    // The column order is tied to the row reader below, which goes by position: 0 to 8 are plain
    // text, 9 is the rate shown with two decimals and 10 is the date. The short query has the date
    // at 2.
    QString sql = sped ? QStringLiteral("SELECT I.CODIGOITEM, I.DESCRICAO, I.CODBARRAS, I.UNIDMEDIDAINV, I.TIPOATVITEM, "
                                        "I.CODNCM, I.CODEXIPI, I.CODGENERO, I.CODLST, I.ALIQICMSINT, I.DATAATUALIZACAO "
                                        "FROM QZSCadastroItem I")
                       : QStringLiteral("SELECT I.CODIGOITEM, I.DESCRICAO, I.DATAATUALIZACAO FROM QZCadastroItem I");
    sql += QStringLiteral(" WHERE I.CODIGOEMP = ?");
    // The values are bound by position, so each added question mark needs its value appended in
    // the same step.
    QVariantList p{gSessao().gCodigoEmp};
    if (const QString t = m_codigo->text().trimmed(); !t.isEmpty()) {
        sql += QStringLiteral(" AND I.CODIGOITEM LIKE ?");
        p << t + QLatin1Char('%');
    }
    // Both sides are put in upper case, so the search ignores case and finds the text anywhere in
    // the description.
    if (const QString t = m_descricao->text().trimmed(); !t.isEmpty()) {
        sql += QStringLiteral(" AND UPPER(I.DESCRICAO) LIKE ?");
        p << QLatin1Char('%') + t.toUpper() + QLatin1Char('%');
    }
    for (const Par& par : kPares) {
        const FiltroItem* f = filtroDe(QLatin1String(par.caixa), modulo);
        QCheckBox* com = caixa(QLatin1String(par.caixa), 0);
        QCheckBox* sem = caixa(QLatin1String(par.caixa), 1);
        if (!f || !com || !sem || com->isChecked() == sem->isChecked()) continue;  // both or neither: no filter
        // With only the Com box of chkInv ticked this adds EXISTS over QZEstInv with X.MERCADORIA
        // = I.CODIGOITEM; with only Sem ticked the same test gets NOT in front. Several pairs
        // combine with AND. Just constants from kFiltros enter the text here, while typed values
        // stay bound.
        sql += QStringLiteral(" AND %1EXISTS (SELECT 1 FROM %2 X WHERE X.CODIGOEMP = I.CODIGOEMP AND %3)")
                   .arg(com->isChecked() ? QString() : QStringLiteral("NOT "), QLatin1String(f->tabela),
                        QLatin1String(f->condicao));
    }
    sql += QStringLiteral(" ORDER BY I.CODIGOITEM");
    try {
        QSqlQuery q = gBancoDados().select(sql, p);
        carregaGrid(m_grid, q, [sped](const QSqlQuery& r) {
            QStringList linha;
            if (!sped)
                return QStringList{aparaDireita(r.value(0).toString()), aparaDireita(r.value(1).toString()),
                                   dataAtualizacao(r.value(2).toString())};
            for (int c = 0; c < 9; ++c) linha << aparaDireita(r.value(c).toString());
            linha << Valor::fromVariant(r.value(9)).toDisplay(2) << dataAtualizacao(r.value(10).toString());
            return linha;
        }, this);
    } catch (const DatabaseError& e) {
        reportDatabaseError(this, e, kErrorsGoOn, QStringLiteral("Consulta de itens"));
    }
    for (int c = 0; c < m_grid->cols(); ++c) m_grid->ajustaColuna(c);
    if (m_grid->rows() > 0) m_grid->setCurrentRow(0);
}

// Every check comes before the write, so a refusal returns false with the asking window untouched
// and the search still open. m_chamador is a QPointer and turns null if the asking field is
// destroyed meanwhile.
bool frmBuscaItemIn::escolhe(int linha) {
    if (linha < 0 || linha >= m_grid->rows() || !m_chamador) return false;
    // The trimmed form serves only the blank test; the code is written as the grid holds it.
    // Column 0 is the code in both layouts.
    const QString codigo = m_grid->textMatrix(linha, 0);
    if (codigo.trimmed().isEmpty()) return false;
    QWidget* janela = janelaDoCampo(m_chamador);
    if (!janela) return false;
    const QString nome = campoItemDestino(janela->objectName(), m_chamador->objectName());
    QLineEdit* destino = nome.isEmpty() ? nullptr : janela->findChild<QLineEdit*>(nome);
    if (!destino) return false;
    respondeCampo(destino, codigo);
    accept();
    return true;
}

}  // namespace vexqz
