#include "sped/registers/servicenotes/frmMovQZSNfsCm.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/Dates.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "tools/frmGridAll.h"

namespace vexqz {

frmMovQZSNfsCm::frmMovQZSNfsCm(QWidget* parent) : DocumentDetailWindow(nfs::cabecalhoDetalhe(), parent) {
    setObjectName(QStringLiteral("frmMovQZSNfsCm"));
    setWindowTitle(CaptionJanela(titulo()));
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
            gSessao().gTituloConsulta =
                QStringLiteral("Selecione um Código da informação complementar do documento fiscal");
            gSessao().gSQLConsulta =
                QStringLiteral("SELECT Codigo, Descricao AS Nome FROM QZSCodCompl WHERE CODIGOEMP = ? ORDER BY Codigo");
            frmGridAll::consulta(this, txtCodigo, {gSessao().gCodigoEmp});
        });
    registra(txtTxtComplemto, QStringLiteral("Informação Complementar do Documento Fiscal."),
             [this] { avancaPrimeiroHabilitado({cmdIncluir, cmdAlterar, cmdFim}); });
    montaBotoes(QStringLiteral("Incluir informação complementar da Nota Fiscal de Serviço no cadastro"),
                QStringLiteral("Alterar a informação Complementar da Nota Fiscal de Serviço"),
                QStringLiteral("Excluir informação complementar da Nota Fiscal de Serviço no cadastro"));
    resize(760, 440);
}

bool frmMovQZSNfsCm::eventFilter(QObject* obj, QEvent* ev) {
    if (obj == txtTxtComplemto && ev->type() == QEvent::FocusOut) {
        const QString limpo = nfp::semBrancosFinais(textoLimpo());
        if (limpo != txtTxtComplemto->toPlainText()) txtTxtComplemto->setPlainText(limpo);
    }
    return DocumentDetailWindow::eventFilter(obj, ev);
}

QWidget* frmMovQZSNfsCm::proximoAposChave() const { return txtTxtComplemto; }

QString frmMovQZSNfsCm::textoLimpo() const {
    // A typed line break was CR LF on the old system, which became two blanks: keep that length.
    QString t = txtTxtComplemto->toPlainText();
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return padTexto(TiraApostrofo(TiraQuebrasLinha(t)), 500);
}

std::optional<QString> frmMovQZSNfsCm::normalizaChave() {
    txtDescricao->clear();
    if (txtCodigo->text().trimmed().isEmpty()) {
        recusa(txtCodigo, QStringLiteral("Informe o código da informação complementar."), MsgIcon::Warning);
        return std::nullopt;
    }
    txtCodigo->setText(padTexto(TiraApostrofo(txtCodigo->text()), 6));
    return txtCodigo->text();
}

QString frmMovQZSNfsCm::chaveDeNavegacao() { return padTexto(TiraApostrofo(txtCodigo->text()), 6); }

bool frmMovQZSNfsCm::verificaChave(const QString& chave) {
    const auto r = gBancoDados().first(
        QStringLiteral("SELECT DESCRICAO FROM QZSCodCompl WHERE CODIGOEMP = ? AND CODIGO = ?"), {gSessao().gCodigoEmp, chave});
    if (!r)
        return recusa(txtCodigo, QStringLiteral("Código da informação complementar não cadastrado, verifique e corrija."),
                      MsgIcon::Warning);
    txtDescricao->setPlainText(nfp::semBrancosFinais(r->value(0).toString()));
    return true;
}

bool frmMovQZSNfsCm::validaTudo() {
    txtTxtComplemto->setPlainText(nfp::semBrancosFinais(textoLimpo()));
    return emValidacao([this] { return validaChave(); });
}

void frmMovQZSNfsCm::mostraRegistro(const QSqlRecord& r) {
    txtCodigo->setText(r.value(QStringLiteral("CODIGO")).toString());
    txtTxtComplemto->setPlainText(nfp::semBrancosFinais(r.value(QStringLiteral("TXTCOMPLEMTO")).toString()));
    if (txtDescricao->toPlainText().isEmpty()) verificaChave(txtCodigo->text());
}

void frmMovQZSNfsCm::preencheDaGrade(const QStringList& c) {
    txtCodigo->setText(c.value(0));
    txtTxtComplemto->setPlainText(c.value(1));
    txtDescricao->setPlainText(c.value(2));
}

QVariantList frmMovQZSNfsCm::valores() const { return {textoLimpo()}; }

void frmMovQZSNfsCm::limpaCampos() {
    txtCodigo->clear();
    txtDescricao->clear();
    txtTxtComplemto->clear();
}

}  // namespace vexqz
