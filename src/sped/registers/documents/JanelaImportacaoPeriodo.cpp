#include "sped/registers/documents/JanelaImportacaoPeriodo.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Consultas.h"
#include "common/Dates.h"
#include "common/Session.h"
#include "frame/WaitCursor.h"
#include "platform/MaskedEdit.h"
#include "tools/frmCalendar.h"
#include "tools/frmGridAll.h"

namespace vexqz::docs {

JanelaImportacaoPeriodo::JanelaImportacaoPeriodo(TextosPeriodo textos, QWidget* parent)
    : JanelaNfp(parent), m_textos(std::move(textos)) {}

QString JanelaImportacaoPeriodo::aaaammdd(const QString& ddmmaaaa) {
    return ddmmaaaa.mid(4, 4) + ddmmaaaa.mid(2, 2) + ddmmaaaa.left(2);
}

void JanelaImportacaoPeriodo::criaUnidadePeriodo(bool unidadeEstreita) {
    txtUnidade = novoCampo(QStringLiteral("txtUnidade"), 8);
    if (unidadeEstreita) txtUnidade->setMaximumWidth(txtUnidade->fontMetrics().averageCharWidth() * 12 + 8);
    lblDescUnidade = novaDescricao(QStringLiteral("lblDescUnidade"));
    txtInicial = new MaskedEdit(QStringLiteral("##/##/####"), this);
    txtInicial->setObjectName(QStringLiteral("txtInicial"));
    txtFinal = new MaskedEdit(QStringLiteral("##/##/####"), this);
    txtFinal->setObjectName(QStringLiteral("txtFinal"));

    registra(txtUnidade, QStringLiteral("Informe o Código da unidade da empresa. F2- Consulta Unidades."),
             [this] { validaUnidade(); },
             [this] {
                 gSessao().gTituloConsulta = QStringLiteral("Selecione uma Unidade");
                 gSessao().gSQLConsulta =
                     QStringLiteral("SELECT Codigo, Nome FROM UNIDADE WHERE CodigoEmp = ? ORDER BY CODIGO");
                 frmGridAll::consulta(this, txtUnidade, {gSessao().gCodigoEmp});
             });
    for (MaskedEdit* d : {txtInicial, txtFinal}) {
        registra(d, d == txtInicial ? m_textos.dicaInicial : m_textos.dicaFinal,
                 [this, d] {
                     if (d == txtInicial) validaInicial();
                     else validaFinal();
                 },
                 [d] {
                     abreCalendarioDoCampo(d, false);
                     d->setFocus();
                 });
        connect(d, &QLineEdit::editingFinished, this, [d] {
            const QString t = d->typedText();
            if (t.size() == 6) d->setTypedText(DataComSeculo(t));
        });
    }
}

void JanelaImportacaoPeriodo::criaBotoes(QVBoxLayout* raiz, const QString& dicaImportar) {
    cmdIncluir = novoBotao(QStringLiteral("cmdIncluir"), QStringLiteral("&Importar"));
    cmdLimpar = novoBotao(QStringLiteral("cmdLimpar"), QStringLiteral("&Limpar"));
    cmdFim = novoBotao(QStringLiteral("cmdFim"), QStringLiteral("&Fim"));
    barraBotoes(raiz, {cmdIncluir, cmdLimpar, cmdFim});
    cmdIncluir->setEnabled(false);
    registraBotao(cmdIncluir, dicaImportar);
    registraBotao(cmdFim, QStringLiteral("Terminar a execução do programa"));
    connect(cmdIncluir, &QPushButton::clicked, this, [this] { importaPeloBotao(); });
    connect(cmdLimpar, &QPushButton::clicked, this, [this] { limpa(); });
    connect(cmdFim, &QPushButton::clicked, this, [this] { close(); });
}

void JanelaImportacaoPeriodo::focoRecebido(QWidget* campo) {
    if (campo == txtUnidade && txtUnidade->text().trimmed().isEmpty()) txtUnidade->setText(PrimeiraUnidade());
}

bool JanelaImportacaoPeriodo::validaUnidade() { return validaUnidadeEm(txtUnidade, lblDescUnidade, txtInicial); }

bool JanelaImportacaoPeriodo::validaInicial() {
    if (!validaData(txtInicial, m_textos.vaziaInicial)) return false;
    avanca(txtFinal);
    return true;
}

bool JanelaImportacaoPeriodo::validaFinal() {
    const bool ok = validaPeriodo(txtInicial, txtFinal, m_textos.vaziaInicial, m_textos.vaziaFinal);
    cmdIncluir->setEnabled(ok);
    if (ok) avanca(aposPeriodo());
    return ok;
}

bool JanelaImportacaoPeriodo::executa(const std::function<void()>& corre, const std::function<void()>& depois) {
    cmdLimpar->setEnabled(false);
    cmdFim->setEnabled(false);
    if (!validaTudo()) {
        cmdLimpar->setEnabled(true);
        cmdFim->setEnabled(true);
        return false;
    }
    {
        WaitCursor espera;
        cmdIncluir->setEnabled(false);
        corre();
    }
    if (depois) depois();
    cmdLimpar->setEnabled(true);
    cmdFim->setEnabled(true);
    txtInicial->setFocus();
    return true;
}

}  // namespace vexqz::docs
