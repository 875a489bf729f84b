#include "sped/registers/other/frmMovQZSOutRetExl.h"

#include <QApplication>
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
#include "frame/document/DocumentProtocol.h"
#include "platform/MaskedEdit.h"
#include "sped/registers/other/OutrasSuporte.h"
#include "sped/registers/other/RegrasOutras.h"
#include "tools/frmCalendar.h"

namespace vexqz {

namespace {
bool numerico(const QString& t) {
    if (t.isEmpty()) return false;
    for (QChar c : t)
        if (!c.isDigit()) return false;
    return true;
}
}  // namespace

frmMovQZSOutRetExl::frmMovQZSOutRetExl(QWidget* parent) : JanelaNfp(parent) {
    setObjectName(QStringLiteral("frmMovQZSOutRetExl"));
    setWindowTitle(CaptionJanela(titulo()));
    auto* raiz = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    raiz->addLayout(g);
    auto campo = [this](const QString& nome, int largura) {
        QLineEdit* e = novoCampo(nome, largura);
        e->setMinimumWidth(e->fontMetrics().averageCharWidth() * (largura + 3) + 8);
        e->setMaximumWidth(e->minimumWidth());
        return e;
    };
    auto combo = [this](const QString& nome, const QStringList& itens) {
        auto* c = new QComboBox(this);
        c->setObjectName(nome);
        c->addItems(itens);
        c->setCurrentIndex(-1);
        return c;
    };
    txtUnidade = campo(QStringLiteral("txtUnidade"), 8);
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
    txtCodigoTerInicial = campo(QStringLiteral("txtCodigoTerInicial"), 14);
    txtCodigoTerFinal = campo(QStringLiteral("txtCodigoTerFinal"), 14);
    txtCodigoTerFinal->setText(QStringLiteral("ZZZZZZZZZZZZZZ"));
    txtIndNatRetencaoIni = combo(QStringLiteral("txtIndNatRetencaoIni"), outras::itensNaturezaRetencao());
    txtIndNatRetencaoFim = combo(QStringLiteral("txtIndNatRetencaoFim"), outras::itensNaturezaRetencao());
    txtIndCondDeclIni = combo(QStringLiteral("txtIndCondDeclIni"), outras::itensCondicaoDeclarante());
    txtIndCondDeclFim = combo(QStringLiteral("txtIndCondDeclFim"), outras::itensCondicaoDeclarante());

    g->addWidget(novoRotulo(QStringLiteral("lblUnidade"), QStringLiteral("Unidade")), 0, 0);
    g->addWidget(txtUnidade, 0, 1);
    g->addWidget(lblDescUnidade, 0, 2, 1, 2);
    auto* periodo = new QGroupBox(QStringLiteral("Data da Retenção"), this);
    auto* pl = new QGridLayout(periodo);
    pl->addWidget(novoRotulo(QStringLiteral("lblInicial"), QStringLiteral("Inicial")), 0, 0);
    pl->addWidget(txtInicial, 0, 1);
    pl->addWidget(novoRotulo(QStringLiteral("lblFinal"), QStringLiteral("Final")), 0, 2);
    pl->addWidget(txtFinal, 0, 3);
    pl->setColumnStretch(4, 1);
    g->addWidget(periodo, 1, 0, 1, 4);
    g->addWidget(novoRotulo(QStringLiteral("lblCodigoTer"), QStringLiteral("Cod. Participante")), 2, 0);
    g->addWidget(txtCodigoTerInicial, 2, 1);
    g->addWidget(txtCodigoTerFinal, 2, 2, Qt::AlignLeft);
    g->addWidget(novoRotulo(QStringLiteral("lblIndNatRetencao"), QStringLiteral("Ind. Natureza da Retenção na Fonte:")), 3,
                 0);
    g->addWidget(txtIndNatRetencaoIni, 3, 1, 1, 2);
    g->addWidget(txtIndNatRetencaoFim, 3, 3);
    g->addWidget(novoRotulo(QStringLiteral("lblIndCondDecl"), QStringLiteral("Cond. da PJ declarante")), 4, 0);
    g->addWidget(txtIndCondDeclIni, 4, 1, 1, 2);
    g->addWidget(txtIndCondDeclFim, 4, 3);
    g->setColumnStretch(3, 1);
    raiz->addStretch(1);
    cmdExcluir = novoBotao(QStringLiteral("cmdExcluir"), QStringLiteral("&Excluir"));
    cmdLimpar = novoBotao(QStringLiteral("cmdLimpar"), QStringLiteral("&Limpar"));
    cmdFim = novoBotao(QStringLiteral("cmdFim"), QStringLiteral("&Fim"));
    barraBotoes(raiz, {cmdExcluir, cmdLimpar, cmdFim});

    const QString emp = gSessao().gCodigoEmp;
    auto participante = [this, emp](QLineEdit* c) {
        return [this, c, emp] {
            outras::consulta(this, c, QStringLiteral("Selecione um Código de Participante"),
                             QStringLiteral("SELECT CodParticipante as Codigo, RazaoSocial AS Nome FROM QZSCadastroPJPF "
                                            "WHERE CODIGOEMP = ? ORDER BY CodParticipante"),
                             {emp});
        };
    };
    registra(txtUnidade, QStringLiteral("Informe o Código da unidade da empresa. F2- Consulta Unidades."),
             [this] { validaUnidade(); },
             [this, emp] {
                 outras::consulta(this, txtUnidade, QStringLiteral("Selecione uma Unidade"),
                                  QStringLiteral("SELECT Codigo, Nome FROM UNIDADE WHERE CodigoEmp = ? ORDER BY CODIGO"),
                                  {emp});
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
    registra(txtCodigoTerInicial,
             QStringLiteral("Informe o Código do Participante Inicial, F2 - Consulta Códigos de Participantes."),
             [this] { avanca(txtCodigoTerFinal); }, participante(txtCodigoTerInicial));
    registra(txtCodigoTerFinal,
             QStringLiteral("Informe o Código do Participante Final, F2 - Consulta Códigos de Participantes."),
             [this] { avanca(txtIndNatRetencaoIni); }, participante(txtCodigoTerFinal));
    registra(txtIndNatRetencaoIni, QStringLiteral("Selecione o indicador inicial de Natureza da Retenção na Fonte."),
             [this] { validaNaturezaIni(); });
    registra(txtIndNatRetencaoFim, QStringLiteral("Selecione o indicador final de Natureza da Retenção na Fonte."),
             [this] { validaNaturezaFim(); });
    registra(txtIndCondDeclIni, QStringLiteral("Selecione o Indicador inicial da condição da pessoa jurídica declarante."),
             [this] { validaCondicaoIni(); });
    registra(txtIndCondDeclFim, QStringLiteral("Selecione o Indicador final da condição da pessoa jurídica declarante."),
             [this] { validaCondicaoFim(); });
    connect(txtIndNatRetencaoIni, &QComboBox::activated, this, [this] { validaNaturezaIni(); });
    connect(txtIndNatRetencaoFim, &QComboBox::activated, this, [this] { validaNaturezaFim(); });
    connect(txtIndCondDeclIni, &QComboBox::activated, this, [this] { validaCondicaoIni(); });
    connect(txtIndCondDeclFim, &QComboBox::activated, this, [this] { validaCondicaoFim(); });
    registraBotao(cmdExcluir,
                  QStringLiteral("Exclusão em Lote de Contribuição Retida na Fonte conforme parâmetros informados"));
    registraBotao(cmdLimpar, QString());
    registraBotao(cmdFim, QStringLiteral("Terminar a execução do programa"));
    connect(cmdExcluir, &QPushButton::clicked, this, [this] { exclui(); });
    connect(cmdLimpar, &QPushButton::clicked, this, [this] { limpa(); });
    connect(cmdFim, &QPushButton::clicked, this, [this] { close(); });
    resize(720, 320);
}

void frmMovQZSOutRetExl::focoRecebido(QWidget* campo) {
    if (campo == txtUnidade && txtUnidade->text().trimmed().isEmpty()) txtUnidade->setText(PrimeiraUnidade());
}

bool frmMovQZSOutRetExl::validaUnidade() { return validaUnidadeEm(txtUnidade, lblDescUnidade, txtInicial); }

bool frmMovQZSOutRetExl::validaInicial() {
    if (!validaData(txtInicial, QStringLiteral("Informe a data inicial."))) return false;
    avanca(txtFinal);
    return true;
}

bool frmMovQZSOutRetExl::validaFinal() {
    if (!validaPeriodo(txtInicial, txtFinal, QStringLiteral("Informe a data inicial."),
                       QStringLiteral("Informe a data final.")))
        return false;
    avanca(txtCodigoTerInicial);
    return true;
}

bool frmMovQZSOutRetExl::validaNaturezaIni() {
    const QString t = txtIndNatRetencaoIni->currentText();
    m_natIni = QStringLiteral("01");
    if (!t.trimmed().isEmpty()) {
        if (!numerico(t.left(2)))
            return recusa(txtIndNatRetencaoIni, QStringLiteral("Código indicador inválido, verifique e corrija"),
                          MsgIcon::Warning);
        m_natIni = t.left(2);
    }
    avanca(txtIndNatRetencaoFim);
    return true;
}

bool frmMovQZSOutRetExl::validaNaturezaFim() {
    const QString t = txtIndNatRetencaoFim->currentText();
    m_natFim = QStringLiteral("99");
    if (!t.trimmed().isEmpty()) {
        if (!numerico(t.left(2)))
            return recusa(txtIndNatRetencaoFim, QStringLiteral("Código indicador inválido, verifique e corrija"),
                          MsgIcon::Warning);
        m_natFim = t.left(2);
        if (m_natIni > m_natFim)
            return recusa(txtIndNatRetencaoFim,
                          QStringLiteral("Código indicador inicial maior que indicador final, verifique e corrija"),
                          MsgIcon::Warning);
    }
    avanca(txtIndCondDeclIni);
    return true;
}

bool frmMovQZSOutRetExl::validaCondicaoIni() {
    const QString t = txtIndCondDeclIni->currentText();
    m_condIni = QStringLiteral("0");
    if (!t.trimmed().isEmpty()) {
        if (!numerico(t.left(1)))
            return recusa(txtIndCondDeclIni, QStringLiteral("Indicador inválido, verifique e corrija"), MsgIcon::Warning);
        m_condIni = t.left(1);
    }
    avanca(txtIndCondDeclFim);
    return true;
}

bool frmMovQZSOutRetExl::validaCondicaoFim() {
    const QString t = txtIndCondDeclFim->currentText();
    m_condFim = QStringLiteral("1");
    if (!t.trimmed().isEmpty()) {
        if (!numerico(t.left(1)))
            return recusa(txtIndCondDeclFim, QStringLiteral("Indicador inválido, verifique e corrija"), MsgIcon::Warning);
        m_condFim = t.left(1);
        if (m_condIni.toInt() > m_condFim.toInt())
            return recusa(txtIndCondDeclFim,
                          QStringLiteral("Indicador inicial maior que inidicador final, verifique e corrija"),
                          MsgIcon::Warning);
    }
    avancaPrimeiroHabilitado({cmdExcluir});
    return true;
}

bool frmMovQZSOutRetExl::validaTudo() {
    for (QLineEdit* c : {txtCodigoTerInicial, txtCodigoTerFinal}) c->setText(padTexto(TiraApostrofo(c->text()), 14));
    if (!emValidacao([this] { return validaUnidade(); }) || !emValidacao([this] { return validaInicial(); }) ||
        !emValidacao([this] { return validaFinal(); }))
        return false;
    if (txtCodigoTerInicial->text() > txtCodigoTerFinal->text())
        return recusa(txtCodigoTerInicial,
                      QStringLiteral("Código do Participante inicial maior que o final, verifique e corrija"),
                      MsgIcon::Warning);
    for (auto f : {&frmMovQZSOutRetExl::validaNaturezaIni, &frmMovQZSOutRetExl::validaNaturezaFim,
                   &frmMovQZSOutRetExl::validaCondicaoIni, &frmMovQZSOutRetExl::validaCondicaoFim})
        if (!emValidacao([this, f] { return (this->*f)(); })) return false;
    return true;
}

WithholdingBatchFilter frmMovQZSOutRetExl::filtro() const {
    WithholdingBatchFilter f;
    f.empresa = gSessao().gCodigoEmp;
    f.unidade = txtUnidade->text();
    f.dataInicial = outras::dataYmd(txtInicial->typedText());
    f.dataFinal = outras::dataYmd(txtFinal->typedText());
    f.participanteInicial = txtCodigoTerInicial->text();
    f.participanteFinal = txtCodigoTerFinal->text();
    f.naturezaInicial = m_natIni;
    f.naturezaFinal = m_natFim;
    f.condicaoInicial = m_condIni;
    f.condicaoFinal = m_condFim;
    return f;
}

void frmMovQZSOutRetExl::exclui() {
    cmdLimpar->setEnabled(false);
    cmdFim->setEnabled(false);
    if (validaTudo()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        cmdExcluir->setEnabled(false);
        QVariantList p;
        const QString w = filtro().condition(p);
        try {
            excluiEmLote(this, gBancoDados(), outras::retencoes(), {.where = w, .params = p});
        } catch (const DatabaseError& e) {
            QApplication::restoreOverrideCursor();
            nfp::relataErroGravacao(e);
            QApplication::setOverrideCursor(Qt::WaitCursor);
        }
        QApplication::restoreOverrideCursor();
        cmdExcluir->setEnabled(true);
        txtInicial->setFocus();
    }
    cmdLimpar->setEnabled(true);
    cmdFim->setEnabled(true);
}

void frmMovQZSOutRetExl::limpa() {
    cmdExcluir->setEnabled(false);
    txtInicial->setTypedText(QString());
    txtFinal->setTypedText(QString());
    txtCodigoTerInicial->clear();
    txtCodigoTerFinal->setText(QStringLiteral("ZZZZZZZZZZZZZZ"));
    cmdExcluir->setEnabled(true);
    txtInicial->setFocus();
}

}  // namespace vexqz
