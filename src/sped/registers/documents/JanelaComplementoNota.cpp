/*
 * Builds a detail window that ties a six-character code, looked up in the company's code table, to
 * a free text stored as exactly 500 characters. The code is cleaned and padded by normalizaChave,
 * then verificaChave looks it up and shows its description. The text passes through textoLimpo
 * both when it leaves the editor and when valores hands it over, so what is shown matches what is
 * stored apart from trailing blanks. Rows come back through mostraRegistro, mostraNavegado or
 * preencheDaGrade, which differ in where the description comes from.
 */
#include "sped/registers/documents/JanelaComplementoNota.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/Dates.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "sped/registers/goodsnotes/NfpSuporte.h"
#include "tools/Consulta.h"

namespace vexqz::docs {

// The base class is built first, so it reads the header layout before config is moved into m_cfg;
// from then on only m_cfg may be used.
JanelaComplementoNota::JanelaComplementoNota(Config config, QWidget* parent)
    : DocumentDetailWindow(config.cabecalho, parent), m_cfg(std::move(config)) {
    setObjectName(m_cfg.nome);
    setWindowTitle(CaptionJanela(m_cfg.titulo));
    lblCodigo = novoRotulo(QStringLiteral("lblCodigo"), QStringLiteral("Código Complementar"));
    txtCodigo = novoCampo(QStringLiteral("txtCodigo"), 6);
    txtCodigo->setMaximumWidth(txtCodigo->fontMetrics().horizontalAdvance(QStringLiteral("WWWWWWW")) + 12);
    txtDescricao = new QPlainTextEdit(this);
    txtDescricao->setObjectName(QStringLiteral("txtDescrição"));
    txtDescricao->setReadOnly(true);
    txtDescricao->setFocusPolicy(Qt::NoFocus);
    txtDescricao->setMaximumHeight(txtDescricao->fontMetrics().height() * 3 + 12);
    txtTxtComplemto = new QPlainTextEdit(this);
    txtTxtComplemto->setObjectName(QStringLiteral("txtTxtComplemto"));
    // Tab leaves the editor instead of typing a tab character into the stored text.
    txtTxtComplemto->setTabChangesFocus(true);
    txtTxtComplemto->setMinimumHeight(txtTxtComplemto->fontMetrics().height() * 5 + 12);
    corpo->addWidget(lblCodigo, 0, 0);
    corpo->addWidget(txtCodigo, 0, 1, Qt::AlignLeft);
    corpo->addWidget(txtDescricao, 1, 0, 1, 3);
    corpo->addWidget(novoRotulo(QStringLiteral("lblTxtComplemto"),
                                QStringLiteral("Informação Complementar do Documento Fiscal")),
                     2, 0, 1, 3);
    corpo->addWidget(txtTxtComplemto, 3, 0, 1, 3);
    corpo->setColumnStretch(2, 1);
    registra(
        txtCodigo,
        QStringLiteral("Informe o código da informação complementar do documento fiscal. F2 - Consulta Códigos"),
        [this] { validaChave(); },
        [this] {
            consultaCodigo(
                this, txtCodigo, QStringLiteral("Selecione um Código da informação complementar do documento fiscal"),
                QStringLiteral("SELECT Codigo, Descricao AS Nome FROM QZSCodCompl WHERE CODIGOEMP = ? ORDER BY Codigo"),
                {gSessao().gCodigoEmp});
        });
    // Focus goes to the first of these buttons that is enabled, so the order of the list matters.
    registra(txtTxtComplemto, QStringLiteral("Informação Complementar do Documento Fiscal."),
             [this] { avancaPrimeiroHabilitado({cmdIncluir, cmdAlterar, cmdFim}); });
    montaBotoes(m_cfg.dicaIncluir, m_cfg.dicaAlterar, m_cfg.dicaExcluir);
    resize(m_cfg.janela);
}

// Normalizes the text as focus leaves the editor. The comparison avoids a needless setPlainText,
// which would reset the cursor and the undo history.
bool JanelaComplementoNota::eventFilter(QObject* obj, QEvent* ev) {
    if (obj == txtTxtComplemto && ev->type() == QEvent::FocusOut) {
        const QString limpo = nfp::semBrancosFinais(textoLimpo());
        if (limpo != txtTxtComplemto->toPlainText()) txtTxtComplemto->setPlainText(limpo);
    }
    // The event is passed on in every case, so the base class still sees the focus change.
    return DocumentDetailWindow::eventFilter(obj, ev);
}

QWidget* JanelaComplementoNota::proximoAposChave() const { return txtTxtComplemto; }

QString JanelaComplementoNota::textoLimpo() const {
    // The editor keeps a line break as one LF; the stored text holds a break as CR LF made two
    // blanks. Restore the pair so a break takes those two characters of the 500.
    QString t = txtTxtComplemto->toPlainText();
    // For example, 300 characters, a break and 199 more count 500 in the editor but 501 here, so
    // the last one is cut.
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return padTexto(TiraApostrofo(TiraQuebrasLinha(t)), 500);
}

// Gives the padded key, or nullopt for a blank code. The description is cleared first, so a
// refused code never keeps the previous one's text beside it.
std::optional<QString> JanelaComplementoNota::normalizaChave() {
    txtDescricao->clear();
    if (txtCodigo->text().trimmed().isEmpty()) {
        recusa(txtCodigo, QStringLiteral("Informe o código da informação complementar."), MsgIcon::Warning);
        return std::nullopt;
    }
    const QString codigo = padTexto(TiraApostrofo(txtCodigo->text()), 6);
    if (m_cfg.reescreveCodigo) txtCodigo->setText(codigo);
    return codigo;
}

// Unlike normalizaChave, this accepts an empty field, which becomes six blanks, and leaves the
// fields and description untouched.
QString JanelaComplementoNota::chaveDeNavegacao() { return padTexto(TiraApostrofo(txtCodigo->text()), 6); }

// Codes belong to a company, so both columns are needed to find one. Success also fills in the
// description.
bool JanelaComplementoNota::verificaChave(const QString& chave) {
    const auto r = gBancoDados().first(QStringLiteral("SELECT DESCRICAO FROM QZSCodCompl WHERE CODIGOEMP = ? AND CODIGO = ?"),
                                       {gSessao().gCodigoEmp, chave});
    if (!r)
        return recusa(txtCodigo, QStringLiteral("Código da informação complementar não cadastrado, verifique e corrija."),
                      MsgIcon::Warning);
    txtDescricao->setPlainText(nfp::semBrancosFinais(r->value(0).toString()));
    return true;
}

bool JanelaComplementoNota::validaTudo() {
    // The padding is stripped for display only; valores pads the text to 500 again.
    txtTxtComplemto->setPlainText(nfp::semBrancosFinais(textoLimpo()));
    return emValidacao([this] { return validaChave(); });
}

// Leaves the description alone, so a caller has to obtain it separately, as mostraNavegado does by
// validating the code.
void JanelaComplementoNota::mostraRegistro(const QSqlRecord& r) {
    txtCodigo->setText(r.value(QStringLiteral("CODIGO")).toString());
    txtTxtComplemto->setPlainText(nfp::semBrancosFinais(r.value(QStringLiteral("TXTCOMPLEMTO")).toString()));
}

void JanelaComplementoNota::mostraNavegado(const QSqlRecord& r) {
    mostraRegistro(r);
    // The code's validation shows the description of this row's code and offers change and
    // delete, unless the browse ends on the code field, waiting for its Enter.
    emValidacao([this] { return validaChave(); });
    // This has to follow the validation, which would otherwise enable change and delete again.
    if (m_cfg.confirmaNavegado) {
        desabilitaManutencao();
        marcaRotulo(lblCodigo, false);
    }
}

// Expects the cells in the order code, text, description. The description comes from the grid
// without a query, and a missing cell gives an empty field.
void JanelaComplementoNota::preencheDaGrade(const QStringList& c) {
    txtCodigo->setText(c.value(0));
    txtTxtComplemto->setPlainText(c.value(1));
    txtDescricao->setPlainText(c.value(2));
}

// Holds the text alone; the code is not among the values, since it travels as the key.
QVariantList JanelaComplementoNota::valores() const { return {textoLimpo()}; }

void JanelaComplementoNota::limpaCampos() {
    txtCodigo->clear();
    txtDescricao->clear();
    txtTxtComplemto->clear();
}

}  // namespace vexqz::docs
