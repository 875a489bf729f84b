/*
 * Runs an import over a period, optionally limited to a range of partners, while the derived
 * register supplies its own parameters and the import itself. The constructor frames the period;
 * the register may then call criaFaixaEmpresas, and must end with conclui, because validaFinal,
 * importa and limpa all use the button created there. validaFinal decides when that button may be
 * pressed, and importa wraps the register's executa() with error reporting and the button's state
 * afterwards. normalizaFaixaEmpresas has to run before checaFaixaEmpresas, which compares plain
 * text.
 */
#include "frame/FieldControls.h"
#include "sped/registers/other/JanelaImportacaoOperacoes.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/Consultas.h"
#include "common/Texto.h"
#include "common/ErrorReport.h"
#include "common/WaitCursor.h"
#include "platform/MaskedEdit.h"
#include "sped/registers/goodsnotes/NfpSuporte.h"
#include "tools/frmBuscaCFT.h"

namespace vexqz::outras {

namespace {
// The range's defaults, set by criaFaixaEmpresas and restored by limpa.
const QString kTipoInicial = QStringLiteral("C"), kTipoFinal = QStringLiteral("T");
// Besides being a default, kCodigoInicial is the zero padding in normalizaFaixaEmpresas, so it
// must keep five zeros.
const QString kCodigoInicial = QStringLiteral("00000"), kCodigoFinal = QStringLiteral("99999");
}  // namespace

// The body reads the title from m_cfg because config has already been moved from.
JanelaImportacaoOperacoes::JanelaImportacaoOperacoes(Config config, QWidget* parent)
    : JanelaImportacaoPeriodo({.dicaInicial = QStringLiteral("Informe a data inicial a importar. F2 - Consulta o Calendário."),
                               .dicaFinal = QStringLiteral("Informe a data final a importar. F2 - Consulta o Calendário."),
                               .vaziaInicial = QStringLiteral("Informe a data inicial a importar."),
                               .vaziaFinal = QStringLiteral("Informe a data final a importar.")},
                              parent),
      m_cfg(std::move(config)) {
    criaFiltroEmQuadro(m_cfg.tituloPeriodo);
}

// The frame is returned without being placed, so the register adds it to its own layout. The
// fields are created, and chained by Enter, as both types and then both codes, although the grid
// shows each type beside its code.
QGroupBox* JanelaImportacaoOperacoes::criaFaixaEmpresas() {
    auto campo = [this](const QString& nome, int largura, const QString& texto) {
        QLineEdit* e = novoCampo(nome, largura);
        // Room for three characters more than the text holds, so a five-digit code gets eight. The
        // equal maximum keeps the layout from stretching the field.
        e->setMinimumWidth(lineEditWidth(e, largura + 3));
        e->setMaximumWidth(e->minimumWidth());
        e->setText(texto);
        return e;
    };
    txtTipoEmpresaInicial = campo(QStringLiteral("txtTipoEmpresaInicial"), 1, kTipoInicial);
    txtTipoEmpresaFinal = campo(QStringLiteral("txtTipoEmpresaFinal"), 1, kTipoFinal);
    txtCodigoEmpresaInicial = campo(QStringLiteral("txtCódigoEmpresaInicial"), 5, kCodigoInicial);
    txtCodigoEmpresaFinal = campo(QStringLiteral("txtCódigoEmpresaFinal"), 5, kCodigoFinal);
    auto* quadro = new QGroupBox(this);
    auto* fl = new QGridLayout(quadro);
    fl->addWidget(novoRotulo(QStringLiteral("lblTipo"), QStringLiteral("Tipo")), 0, 1);
    fl->addWidget(novoRotulo(QStringLiteral("lblEmpresa"), QStringLiteral("Empresa")), 0, 2);
    fl->addWidget(novoRotulo(QStringLiteral("lblLinhaInicial"), QStringLiteral("Inicial")), 1, 0);
    fl->addWidget(txtTipoEmpresaInicial, 1, 1);
    fl->addWidget(txtCodigoEmpresaInicial, 1, 2);
    fl->addWidget(novoRotulo(QStringLiteral("lblLinhaFinal"), QStringLiteral("Final")), 2, 0);
    fl->addWidget(txtTipoEmpresaFinal, 2, 1);
    fl->addWidget(txtCodigoEmpresaFinal, 2, 2);
    // The spare width goes to column 4, which keeps a column 3 added by the register next to the
    // codes.
    fl->setColumnStretch(4, 1);

    // The inner lambda copies the pointer c, since it runs long after parceiro has returned.
    auto parceiro = [this](QLineEdit* c) { return [this, c] { frmBuscaCFT::consulta(this, c); }; };
    registra(txtTipoEmpresaInicial, QStringLiteral("Informe o tipo de Empresa Inicial"),
             [this] { avanca(txtTipoEmpresaFinal); }, parceiro(txtTipoEmpresaInicial));
    registra(txtTipoEmpresaFinal, QStringLiteral("Informe o tipo de Empresa Final"),
             [this] { avanca(txtCodigoEmpresaInicial); }, parceiro(txtTipoEmpresaFinal));
    registra(txtCodigoEmpresaInicial, QStringLiteral("Informe o Código de Empresa inicial. F2 - Consulta Empresas"),
             [this] { avanca(txtCodigoEmpresaFinal); }, parceiro(txtCodigoEmpresaInicial));
    // m_aposFaixa is read when Enter is pressed, so the register may set it after this frame is
    // built.
    registra(txtCodigoEmpresaFinal, QStringLiteral("Informe o código da Empresa Final. F2 - Consulta Empresas"),
             [this] { avanca(m_aposFaixa); }, parceiro(txtCodigoEmpresaFinal));
    return quadro;
}

// A blank type becomes one space. Codes are padded on the left: "12" turns into "0000012" and its
// last five characters give "00012". A blank code becomes "00000", in the final field too.
void JanelaImportacaoOperacoes::normalizaFaixaEmpresas() {
    for (QLineEdit* t : {txtTipoEmpresaInicial, txtTipoEmpresaFinal})
        t->setText(TiraApostrofo(t->text()).left(1).leftJustified(1, QLatin1Char(' ')));
    for (QLineEdit* c : {txtCodigoEmpresaInicial, txtCodigoEmpresaFinal})
        c->setText((kCodigoInicial + TiraApostrofo(c->text()).trimmed()).right(5));
}

bool JanelaImportacaoOperacoes::checaFaixaEmpresas() {
    if (txtTipoEmpresaInicial->text() > txtTipoEmpresaFinal->text())
        return recusa(txtTipoEmpresaInicial, QStringLiteral("Tipo de Empresa inicial deve ser menor ou igual ao final."),
                      MsgIcon::Warning);
    // Type and code are compared as one text, which works because both have fixed widths. C00500
    // to T00010 passes, as C sorts before T; C00500 to C00010 is refused.
    if (txtTipoEmpresaInicial->text() + txtCodigoEmpresaInicial->text() >
        txtTipoEmpresaFinal->text() + txtCodigoEmpresaFinal->text())
        return recusa(txtCodigoEmpresaInicial, QStringLiteral("Empresa inicial deve ser menor ou igual ao final."),
                      MsgIcon::Warning);
    return true;
}

void JanelaImportacaoOperacoes::conclui(int largura, int altura) {
    cmdIncluir = criaBotoes(QStringLiteral("cmdIncluir"), QStringLiteral("&Importar"), m_cfg.dicaImportar);
    connect(cmdIncluir, &QPushButton::clicked, this, [this] { importa(); });
    if (m_cfg.importarAposPeriodo) cmdIncluir->setEnabled(false);
    // The unit is only the fallback: a register wanting another field sets m_focoAposImportar
    // beforehand.
    if (!m_focoAposImportar) m_focoAposImportar = txtUnidade;
    resize(largura, altura);
}

// The button goes off first, so that a refused period leaves it off. It must be on again before
// the focus moves, or avancaPrimeiroHabilitado would pass over it and stop at cmdFim.
bool JanelaImportacaoOperacoes::validaFinal() {
    if (m_cfg.importarAposPeriodo) cmdIncluir->setEnabled(false);
    if (!periodoValido()) return false;
    if (m_cfg.regraPeriodo) {
        const QString m = m_cfg.regraPeriodo(nfp::dataDe(txtInicial->typedText()), nfp::dataDe(txtFinal->typedText()));
        if (!m.isEmpty()) return recusa(txtFinal, m, MsgIcon::Warning);
    }
    if (m_cfg.importarAposPeriodo) cmdIncluir->setEnabled(true);
    if (m_aposPeriodo) avanca(m_aposPeriodo);
    else avancaPrimeiroHabilitado({cmdIncluir, cmdFim});
    return true;
}

void JanelaImportacaoOperacoes::aviso(const QString& texto, MsgIcon icone) {
    WaitCursor::Pause pausa;
    DialogService::instance().message(this, texto, icone);
}

void JanelaImportacaoOperacoes::importa() {
    // The base must be named here: the executa() without arguments declared in this class hides
    // the base's version that takes a callable. The call inside the lambda is the register's hook.
    JanelaImportacaoPeriodo::executa([this] {
        try {
            executa();
        } catch (const DatabaseError& e) {
            WaitCursor::Pause pausa;
            reportDatabaseError(this, e);
        }
        // Reached after a reported database error as well. With importarAposPeriodo the button
        // stays off until validaFinal accepts the period again.
        if (!m_cfg.importarAposPeriodo) cmdIncluir->setEnabled(true);
    });
}

void JanelaImportacaoOperacoes::limpa() {
    cmdIncluir->setEnabled(!m_cfg.importarAposPeriodo);
    txtInicial->setTypedText(QString());
    txtFinal->setTypedText(QString());
    // The range is optional; criaFaixaEmpresas creates its four fields together, so testing one
    // answers for all.
    if (txtTipoEmpresaInicial) {
        txtTipoEmpresaInicial->setText(kTipoInicial);
        txtTipoEmpresaFinal->setText(kTipoFinal);
        txtCodigoEmpresaInicial->setText(kCodigoInicial);
        txtCodigoEmpresaFinal->setText(kCodigoFinal);
    }
    limpaProprios();
    txtInicial->setFocus();
}

}  // namespace vexqz::outras
