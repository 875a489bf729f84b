/*
 * Drives a bulk delete filtered by a period and a range of codes, with labels, widths and look-up
 * queries taken from a Config. The constructor builds only the period part; the derived window
 * then calls criaFaixa, which must come before poeFaixa and conclui because both use the fields it
 * creates. On delete, exclui hands the shared batch routine two callbacks: validaTudo, and the
 * deletion itself, whose condition and parameters come from condicao.
 */
#include "frame/FieldControls.h"
#include "sped/registers/other/JanelaExclusaoOperacoes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/Consultas.h"
#include "common/Regras.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "frame/document/DocumentProtocol.h"
#include "platform/MaskedEdit.h"
#include "sped/registers/documents/JanelaExclusaoLote.h"
#include "sped/registers/other/OutrasSuporte.h"
#include "platform/Keys.h"

namespace vexqz::outras {

// Fills only the settings of the range. The period title, the delete hint and the window size are
// left for the caller to set.
JanelaExclusaoOperacoes::Config JanelaExclusaoOperacoes::faixaParticipantes() {
    Config c;
    c.rotuloFaixa = QStringLiteral("Cod. Participante");
    c.larguraFaixa = 14;
    c.dicaFaixaInicial = QStringLiteral("Informe o Código do Participante Inicial, F2 - Consulta Códigos de Participantes.");
    c.dicaFaixaFinal = QStringLiteral("Informe o Código do Participante Final, F2 - Consulta Códigos de Participantes.");
    c.tituloConsultaFaixa = QStringLiteral("Selecione um Código de Participante");
    c.consultaFaixa = QStringLiteral("SELECT CodParticipante as Codigo, RazaoSocial AS Nome FROM QZSCadastroPJPF "
                                     "WHERE CODIGOEMP = ? ORDER BY CodParticipante");
    // Must stay true while the query above has its one placeholder: conclui binds the company code
    // only when this is set.
    c.empresaNaConsultaFaixa = true;
    c.mensagemFaixa = QStringLiteral("Código do Participante inicial maior que o final, verifique e corrija");
    return c;
}

JanelaExclusaoOperacoes::JanelaExclusaoOperacoes(Config config, QWidget* parent)
    : JanelaImportacaoPeriodo({.dicaInicial = QStringLiteral("Informe a data inicial. F2 - Consulta o Calendário."),
                               .dicaFinal = QStringLiteral("Informe a data final. F2 - Consulta o Calendário."),
                               .vaziaInicial = QStringLiteral("Informe a data inicial."),
                               .vaziaFinal = QStringLiteral("Informe a data final.")},
                              parent),
      m_cfg(std::move(config)) {
    // Reads m_cfg because config has already been moved from.
    criaFiltroEmQuadro(m_cfg.tituloPeriodo);
    poeUnidadePeriodo(2, 4);
}

void JanelaExclusaoOperacoes::criaFaixa() {
    const int largura = m_cfg.larguraFaixa;
    // Loops over the addresses of the members, so each new field is stored in the member itself
    // and the address also decides its name.
    for (QLineEdit** e : {&txtCodigoTerInicial, &txtCodigoTerFinal}) {
        *e = novoCampo(e == &txtCodigoTerInicial ? QStringLiteral("txtCodigoTerInicial")
                                                 : QStringLiteral("txtCodigoTerFinal"),
                       largura);
        (*e)->setMinimumWidth(lineEditWidth((*e), largura + 3));
        (*e)->setMaximumWidth((*e)->minimumWidth());
    }
    // The upper end starts as a full width of Z, fourteen of them for participants, and the lower
    // end starts empty, so an untouched range is wide open. Digits and unaccented capitals do not
    // sort above Z in the text comparison of validaTudo.
    txtCodigoTerFinal->setText(QString(largura, QLatin1Char('Z')));
}

void JanelaExclusaoOperacoes::poeFaixa(int linha) {
    grade()->addWidget(novoRotulo(QStringLiteral("lblCodigoTer"), m_cfg.rotuloFaixa), linha, 0);
    grade()->addWidget(txtCodigoTerInicial, linha, 1);
    grade()->addWidget(txtCodigoTerFinal, linha, 2, Qt::AlignLeft);
}

void JanelaExclusaoOperacoes::conclui(QWidget* proximo) {
    grade()->setColumnStretch(3, 1);
    cmdExcluir = criaBotoes(QStringLiteral("cmdExcluir"), QStringLiteral("&Excluir"), m_cfg.dicaExcluir);
    connect(cmdExcluir, &QPushButton::clicked, this, [this] { exclui(); });

    // Copied when the window is built, so the look-ups keep this company even if the session's
    // changes later.
    const QString emp = gSessao().gCodigoEmp;
    auto consultaFaixa = [this, emp](QLineEdit* c) {
        return [this, c, emp] {
            consulta(this, c, m_cfg.tituloConsultaFaixa, m_cfg.consultaFaixa,
                     m_cfg.empresaNaConsultaFaixa ? QVariantList{emp} : QVariantList{});
        };
    };
    registra(txtCodigoTerInicial, m_cfg.dicaFaixaInicial, [this] { avanca(txtCodigoTerFinal); },
             consultaFaixa(txtCodigoTerInicial));
    // A window with more fields after the range passes the first of them as proximo; with null,
    // Enter goes on to the delete button.
    registra(txtCodigoTerFinal, m_cfg.dicaFaixaFinal,
             [this, proximo] {
                 if (proximo) avanca(proximo);
                 else avancaPrimeiroHabilitado({cmdExcluir});
             },
             consultaFaixa(txtCodigoTerFinal));
    resize(m_cfg.tamanho);
}

bool JanelaExclusaoOperacoes::validaFinal() {
    if (!periodoValido()) return false;
    avanca(txtCodigoTerInicial);
    return true;
}

bool JanelaExclusaoOperacoes::validaCodigoLista(QComboBox* lista, int largura, const QString& vazio,
                                                const QString& invalido, QString& codigo) {
    const QString t = listTextToCheck(lista);
    // Set before the checks, so a blank list is accepted with the caller's default. With largura
    // 2, "01 - Name" gives "01", while "AB - Name" is refused and codigo keeps the default.
    codigo = vazio;
    if (t.trimmed().isEmpty()) return true;
    if (t.left(largura).isEmpty() || !allDigits(t.left(largura))) return recusa(lista, invalido, MsgIcon::Warning);
    codigo = t.left(largura);
    return true;
}

bool JanelaExclusaoOperacoes::validaTudo() {
    // Both ends are prepared to the configured width before they are compared. The comparison is
    // by text, not by number: an initial "B10" with a final "A99" is refused.
    for (QLineEdit* c : {txtCodigoTerInicial, txtCodigoTerFinal})
        c->setText(padTexto(TiraApostrofo(c->text()), m_cfg.larguraFaixa));
    // The first refusal ends the check, so the range is compared only after the period filter and
    // the window's own earlier fields have passed.
    if (!validaFiltro() || !validaAntesDaFaixa()) return false;
    if (txtCodigoTerInicial->text() > txtCodigoTerFinal->text())
        return recusa(txtCodigoTerInicial, m_cfg.mensagemFaixa, MsgIcon::Warning);
    return validaAposFaixa();
}

void JanelaExclusaoOperacoes::exclui() {
    // Counted, asked, then each row with its processes in its own transaction.
    docs::executaExclusaoLote(cmdExcluir, cmdLimpar, cmdFim, txtInicial, [this] { return validaTudo(); }, [this] {
        QVariantList p;
        // condicao fills p while it builds the text, so it needs its own statement before p is
        // copied into the filter.
        const QString w = condicao(p);
        excluiEmLote(this, gBancoDados(), tabela(), {.where = w, .params = p});
    });
}

void JanelaExclusaoOperacoes::limpa() {
    txtInicial->setTypedText(QString());
    txtFinal->setTypedText(QString());
    // Lets the derived window clear its own fields before the range returns to its starting state
    // of empty to all Z.
    limpaProprios();
    txtCodigoTerInicial->clear();
    txtCodigoTerFinal->setText(QString(m_cfg.larguraFaixa, QLatin1Char('Z')));
    cmdExcluir->setEnabled(true);
    txtInicial->setFocus();
}

}  // namespace vexqz::outras
