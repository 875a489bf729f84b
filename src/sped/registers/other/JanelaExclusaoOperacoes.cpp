#include "sped/registers/other/JanelaExclusaoOperacoes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Consultas.h"
#include "common/Dates.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "frame/WaitCursor.h"
#include "frame/document/DocumentProtocol.h"
#include "platform/MaskedEdit.h"
#include "sped/registers/other/OutrasSuporte.h"
#include "tools/frmCalendar.h"

namespace vexqz::outras {

namespace {
bool numerico(const QString& t) {
    if (t.isEmpty()) return false;
    for (QChar c : t)
        if (!c.isDigit()) return false;
    return true;
}
}  // namespace

QComboBox* novaLista(QWidget* janela, const QString& nome, const QStringList& itens) {
    auto* c = new QComboBox(janela);
    c->setObjectName(nome);
    c->addItems(itens);
    c->setCurrentIndex(-1);
    return c;
}

JanelaExclusaoOperacoes::Config JanelaExclusaoOperacoes::faixaParticipantes() {
    Config c;
    c.rotuloFaixa = QStringLiteral("Cod. Participante");
    c.larguraFaixa = 14;
    c.dicaFaixaInicial = QStringLiteral("Informe o Código do Participante Inicial, F2 - Consulta Códigos de Participantes.");
    c.dicaFaixaFinal = QStringLiteral("Informe o Código do Participante Final, F2 - Consulta Códigos de Participantes.");
    c.tituloConsultaFaixa = QStringLiteral("Selecione um Código de Participante");
    c.consultaFaixa = QStringLiteral("SELECT CodParticipante as Codigo, RazaoSocial AS Nome FROM QZSCadastroPJPF "
                                     "WHERE CODIGOEMP = ? ORDER BY CodParticipante");
    c.empresaNaConsultaFaixa = true;
    c.mensagemFaixa = QStringLiteral("Código do Participante inicial maior que o final, verifique e corrija");
    return c;
}

JanelaExclusaoOperacoes::JanelaExclusaoOperacoes(Config config, QWidget* parent)
    : JanelaNfp(parent), m_cfg(std::move(config)) {
    m_raiz = new QVBoxLayout(this);
    m_grade = new QGridLayout;
    m_raiz->addLayout(m_grade);
    txtUnidade = novoCampo(QStringLiteral("txtUnidade"), 8);
    txtUnidade->setMinimumWidth(txtUnidade->fontMetrics().averageCharWidth() * 11 + 8);
    txtUnidade->setMaximumWidth(txtUnidade->minimumWidth());
    lblDescUnidade = novaDescricao(QStringLiteral("lblDescUnidade"));
    txtInicial = new MaskedEdit(QStringLiteral("##/##/####"), this);
    txtInicial->setObjectName(QStringLiteral("txtInicial"));
    txtFinal = new MaskedEdit(QStringLiteral("##/##/####"), this);
    txtFinal->setObjectName(QStringLiteral("txtFinal"));
    for (MaskedEdit* d : {txtInicial, txtFinal}) {
        d->setMinimumWidth(d->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 14);
        d->setMaximumWidth(d->minimumWidth());
        connect(d, &QLineEdit::editingFinished, this, [d] {
            const QString t = d->typedText();
            if (t.size() == 6) d->setTypedText(DataComSeculo(t));
        });
    }

    QGridLayout* g = m_grade;
    g->addWidget(novoRotulo(QStringLiteral("lblUnidade"), QStringLiteral("Unidade")), 0, 0);
    g->addWidget(txtUnidade, 0, 1);
    g->addWidget(lblDescUnidade, 0, 2, 1, 2);
    auto* periodo = new QGroupBox(m_cfg.tituloPeriodo, this);
    auto* pl = new QGridLayout(periodo);
    pl->addWidget(novoRotulo(QStringLiteral("lblInicial"), QStringLiteral("Inicial")), 0, 0);
    pl->addWidget(txtInicial, 0, 1);
    pl->addWidget(novoRotulo(QStringLiteral("lblFinal"), QStringLiteral("Final")), 0, 2);
    pl->addWidget(txtFinal, 0, 3);
    pl->setColumnStretch(4, 1);
    g->addWidget(periodo, 1, 0, 1, 4);
}

void JanelaExclusaoOperacoes::criaFaixa() {
    const int largura = m_cfg.larguraFaixa;
    for (QLineEdit** e : {&txtCodigoTerInicial, &txtCodigoTerFinal}) {
        *e = novoCampo(e == &txtCodigoTerInicial ? QStringLiteral("txtCodigoTerInicial")
                                                 : QStringLiteral("txtCodigoTerFinal"),
                       largura);
        (*e)->setMinimumWidth((*e)->fontMetrics().averageCharWidth() * (largura + 3) + 8);
        (*e)->setMaximumWidth((*e)->minimumWidth());
    }
    txtCodigoTerFinal->setText(QString(largura, QLatin1Char('Z')));
}

void JanelaExclusaoOperacoes::poeFaixa(int linha) {
    m_grade->addWidget(novoRotulo(QStringLiteral("lblCodigoTer"), m_cfg.rotuloFaixa), linha, 0);
    m_grade->addWidget(txtCodigoTerInicial, linha, 1);
    m_grade->addWidget(txtCodigoTerFinal, linha, 2, Qt::AlignLeft);
}

void JanelaExclusaoOperacoes::conclui(QWidget* proximo) {
    m_grade->setColumnStretch(3, 1);
    m_raiz->addStretch(1);
    cmdExcluir = novoBotao(QStringLiteral("cmdExcluir"), QStringLiteral("&Excluir"));
    cmdLimpar = novoBotao(QStringLiteral("cmdLimpar"), QStringLiteral("&Limpar"));
    cmdFim = novoBotao(QStringLiteral("cmdFim"), QStringLiteral("&Fim"));
    barraBotoes(m_raiz, {cmdExcluir, cmdLimpar, cmdFim});

    const QString emp = gSessao().gCodigoEmp;
    auto consultaFaixa = [this, emp](QLineEdit* c) {
        return [this, c, emp] {
            consulta(this, c, m_cfg.tituloConsultaFaixa, m_cfg.consultaFaixa,
                     m_cfg.empresaNaConsultaFaixa ? QVariantList{emp} : QVariantList{});
        };
    };
    registra(txtUnidade, QStringLiteral("Informe o Código da unidade da empresa. F2- Consulta Unidades."),
             [this] { validaUnidade(); },
             [this, emp] {
                 consulta(this, txtUnidade, QStringLiteral("Selecione uma Unidade"),
                          QStringLiteral("SELECT Codigo, Nome FROM UNIDADE WHERE CodigoEmp = ? ORDER BY CODIGO"), {emp});
             });
    registra(txtInicial, QStringLiteral("Informe a data inicial. F2 - Consulta o Calendário."), [this] { validaInicial(); },
             [this] {
                 abreCalendarioDoCampo(txtInicial, false);
                 txtInicial->setFocus();
             });
    registra(txtFinal, QStringLiteral("Informe a data final. F2 - Consulta o Calendário."), [this] { validaFinal(); },
             [this] {
                 abreCalendarioDoCampo(txtFinal, false);
                 txtFinal->setFocus();
             });
    registra(txtCodigoTerInicial, m_cfg.dicaFaixaInicial, [this] { avanca(txtCodigoTerFinal); },
             consultaFaixa(txtCodigoTerInicial));
    registra(txtCodigoTerFinal, m_cfg.dicaFaixaFinal,
             [this, proximo] {
                 if (proximo) avanca(proximo);
                 else avancaPrimeiroHabilitado({cmdExcluir});
             },
             consultaFaixa(txtCodigoTerFinal));
    registraBotao(cmdExcluir, m_cfg.dicaExcluir);
    registraBotao(cmdLimpar, QString());
    registraBotao(cmdFim, QStringLiteral("Terminar a execução do programa"));
    connect(cmdExcluir, &QPushButton::clicked, this, [this] { exclui(); });
    connect(cmdLimpar, &QPushButton::clicked, this, [this] { limpa(); });
    connect(cmdFim, &QPushButton::clicked, this, [this] { close(); });
    resize(m_cfg.tamanho);
}

void JanelaExclusaoOperacoes::focoRecebido(QWidget* campo) {
    if (campo == txtUnidade && txtUnidade->text().trimmed().isEmpty()) txtUnidade->setText(PrimeiraUnidade());
}

bool JanelaExclusaoOperacoes::validaUnidade() { return validaUnidadeEm(txtUnidade, lblDescUnidade, txtInicial); }

bool JanelaExclusaoOperacoes::validaInicial() {
    if (!validaData(txtInicial, QStringLiteral("Informe a data inicial."))) return false;
    avanca(txtFinal);
    return true;
}

bool JanelaExclusaoOperacoes::validaFinal() {
    if (!validaPeriodo(txtInicial, txtFinal, QStringLiteral("Informe a data inicial."),
                       QStringLiteral("Informe a data final.")))
        return false;
    avanca(txtCodigoTerInicial);
    return true;
}

bool JanelaExclusaoOperacoes::validaCodigoLista(QComboBox* lista, int largura, const QString& vazio,
                                                const QString& invalido, QString& codigo) {
    const QString t = lista->currentText();
    codigo = vazio;
    if (t.trimmed().isEmpty()) return true;
    if (!numerico(t.left(largura))) return recusa(lista, invalido, MsgIcon::Warning);
    codigo = t.left(largura);
    return true;
}

bool JanelaExclusaoOperacoes::validaTudo() {
    for (QLineEdit* c : {txtCodigoTerInicial, txtCodigoTerFinal})
        c->setText(padTexto(TiraApostrofo(c->text()), m_cfg.larguraFaixa));
    if (!emValidacao([this] { return validaUnidade(); }) || !emValidacao([this] { return validaInicial(); }) ||
        !emValidacao([this] { return validaFinal(); }))
        return false;
    if (!validaAntesDaFaixa()) return false;
    if (txtCodigoTerInicial->text() > txtCodigoTerFinal->text())
        return recusa(txtCodigoTerInicial, m_cfg.mensagemFaixa, MsgIcon::Warning);
    return validaAposFaixa();
}

void JanelaExclusaoOperacoes::exclui() {
    cmdLimpar->setEnabled(false);
    cmdFim->setEnabled(false);
    if (validaTudo()) {
        WaitCursor ampulheta;
        cmdExcluir->setEnabled(false);
        QVariantList p;
        const QString w = condicao(p);
        try {
            // Counted, asked, then each row with its processes in its own transaction.
            excluiEmLote(this, gBancoDados(), tabela(), {.where = w, .params = p});
        } catch (const DatabaseError& e) {
            WaitCursor::Pause pausa;
            nfp::relataErroGravacao(e);
        }
        cmdExcluir->setEnabled(true);
        txtInicial->setFocus();
    }
    cmdLimpar->setEnabled(true);
    cmdFim->setEnabled(true);
}

void JanelaExclusaoOperacoes::limpa() {
    txtInicial->setTypedText(QString());
    txtFinal->setTypedText(QString());
    limpaProprios();
    txtCodigoTerInicial->clear();
    txtCodigoTerFinal->setText(QString(m_cfg.larguraFaixa, QLatin1Char('Z')));
    cmdExcluir->setEnabled(true);
    txtInicial->setFocus();
}

}  // namespace vexqz::outras
