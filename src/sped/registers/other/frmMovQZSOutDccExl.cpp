#include "sped/registers/other/frmMovQZSOutDccExl.h"

#include <QApplication>
#include <QCheckBox>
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
#include "tools/frmCalendar.h"

namespace vexqz {

frmMovQZSOutDccExl::frmMovQZSOutDccExl(QWidget* parent) : JanelaNfp(parent) {
    setObjectName(QStringLiteral("frmMovQZSOutDccExl"));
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
    chkDespesas = new QCheckBox(QStringLiteral("0 - Aquisição/Custos/Despesa"), this);
    chkDespesas->setObjectName(QStringLiteral("chkDespesas"));
    chkReceitaSP = new QCheckBox(QStringLiteral("1- Receita Suj. a Pagamento"), this);
    chkReceitaSP->setObjectName(QStringLiteral("chkReceitaSP"));
    chkReceitaNSP = new QCheckBox(QStringLiteral("2- Receita não Suj. a Pagamento"), this);
    chkReceitaNSP->setObjectName(QStringLiteral("chkReceitaNSP"));
    for (QCheckBox* c : {chkDespesas, chkReceitaSP, chkReceitaNSP}) c->setChecked(true);
    txtCodigoTerInicial = campo(QStringLiteral("txtCodigoTerInicial"), 14);
    txtCodigoTerFinal = campo(QStringLiteral("txtCodigoTerFinal"), 14);
    txtCodigoTerFinal->setText(QStringLiteral("ZZZZZZZZZZZZZZ"));

    g->addWidget(novoRotulo(QStringLiteral("lblUnidade"), QStringLiteral("Unidade")), 0, 0);
    g->addWidget(txtUnidade, 0, 1);
    g->addWidget(lblDescUnidade, 0, 2, 1, 2);
    auto* periodo = new QGroupBox(QStringLiteral("Data da Operação"), this);
    auto* pl = new QGridLayout(periodo);
    pl->addWidget(novoRotulo(QStringLiteral("lblInicial"), QStringLiteral("Inicial")), 0, 0);
    pl->addWidget(txtInicial, 0, 1);
    pl->addWidget(novoRotulo(QStringLiteral("lblFinal"), QStringLiteral("Final")), 0, 2);
    pl->addWidget(txtFinal, 0, 3);
    pl->setColumnStretch(4, 1);
    g->addWidget(periodo, 1, 0, 1, 4);
    auto* tipos = new QGroupBox(QStringLiteral("Tipo da Operação"), this);
    auto* tl = new QVBoxLayout(tipos);
    for (QCheckBox* c : {chkDespesas, chkReceitaSP, chkReceitaNSP}) tl->addWidget(c);
    g->addWidget(tipos, 2, 0, 1, 4);
    g->addWidget(novoRotulo(QStringLiteral("lblCodigoTer"), QStringLiteral("Cod. Participante")), 3, 0);
    g->addWidget(txtCodigoTerInicial, 3, 1);
    g->addWidget(txtCodigoTerFinal, 3, 2, Qt::AlignLeft);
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
    for (QCheckBox* c : {chkDespesas, chkReceitaSP, chkReceitaNSP}) registra(c, QString(), [c] { c->click(); });
    registra(txtCodigoTerInicial,
             QStringLiteral("Informe o Código do Participante Inicial, F2 - Consulta Códigos de Participantes."),
             [this] { avanca(txtCodigoTerFinal); }, participante(txtCodigoTerInicial));
    registra(txtCodigoTerFinal,
             QStringLiteral("Informe o Código do Participante Final, F2 - Consulta Códigos de Participantes."),
             [this] { avancaPrimeiroHabilitado({cmdExcluir}); }, participante(txtCodigoTerFinal));
    registraBotao(cmdExcluir,
                  QStringLiteral("Exclusão em Lote de Outras Receitas/Despesas conforme parâmetros informados"));
    registraBotao(cmdLimpar, QString());
    registraBotao(cmdFim, QStringLiteral("Terminar a execução do programa"));
    connect(cmdExcluir, &QPushButton::clicked, this, [this] { exclui(); });
    connect(cmdLimpar, &QPushButton::clicked, this, [this] { limpa(); });
    connect(cmdFim, &QPushButton::clicked, this, [this] { close(); });
    resize(640, 320);
}

void frmMovQZSOutDccExl::focoRecebido(QWidget* campo) {
    if (campo == txtUnidade && txtUnidade->text().trimmed().isEmpty()) txtUnidade->setText(PrimeiraUnidade());
}

bool frmMovQZSOutDccExl::validaUnidade() { return validaUnidadeEm(txtUnidade, lblDescUnidade, txtInicial); }

bool frmMovQZSOutDccExl::validaInicial() {
    if (!validaData(txtInicial, QStringLiteral("Informe a data inicial."))) return false;
    avanca(txtFinal);
    return true;
}

bool frmMovQZSOutDccExl::validaFinal() {
    if (!validaPeriodo(txtInicial, txtFinal, QStringLiteral("Informe a data inicial."),
                       QStringLiteral("Informe a data final.")))
        return false;
    avanca(txtCodigoTerInicial);
    return true;
}

bool frmMovQZSOutDccExl::validaTudo() {
    for (QLineEdit* c : {txtCodigoTerInicial, txtCodigoTerFinal}) c->setText(padTexto(TiraApostrofo(c->text()), 14));
    if (!emValidacao([this] { return validaUnidade(); }) || !emValidacao([this] { return validaInicial(); }) ||
        !emValidacao([this] { return validaFinal(); }))
        return false;
    if (!chkDespesas->isChecked() && !chkReceitaSP->isChecked() && !chkReceitaNSP->isChecked())
        return recusa(chkDespesas, QStringLiteral("Pelo menos uma das opções deverá ser selecionada, verifique e corrija"),
                      MsgIcon::Warning);
    if (txtCodigoTerInicial->text() > txtCodigoTerFinal->text())
        return recusa(txtCodigoTerInicial,
                      QStringLiteral("Código do Participante inicial maior que o final, verifique e corrija"),
                      MsgIcon::Warning);
    return true;
}

OtherBatchFilter frmMovQZSOutDccExl::filtro() const {
    OtherBatchFilter f;
    f.empresa = gSessao().gCodigoEmp;
    f.unidade = txtUnidade->text();
    f.dataInicial = outras::dataYmd(txtInicial->typedText());
    f.dataFinal = outras::dataYmd(txtFinal->typedText());
    f.participanteInicial = txtCodigoTerInicial->text();
    f.participanteFinal = txtCodigoTerFinal->text();
    f.despesas = chkDespesas->isChecked();
    f.receitaSujeita = chkReceitaSP->isChecked();
    f.receitaNaoSujeita = chkReceitaNSP->isChecked();
    return f;
}

void frmMovQZSOutDccExl::exclui() {
    cmdLimpar->setEnabled(false);
    cmdFim->setEnabled(false);
    if (validaTudo()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        cmdExcluir->setEnabled(false);
        QVariantList p;
        const QString w = filtro().condition(p);
        try {
            // Counted, asked, then each operation with its processes in its own transaction.
            excluiEmLote(this, gBancoDados(), outras::operacoes(), {.where = w, .params = p});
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

void frmMovQZSOutDccExl::limpa() {
    cmdExcluir->setEnabled(false);
    txtInicial->setTypedText(QString());
    txtFinal->setTypedText(QString());
    for (QCheckBox* c : {chkDespesas, chkReceitaSP, chkReceitaNSP}) c->setChecked(true);
    txtCodigoTerInicial->clear();
    txtCodigoTerFinal->setText(QStringLiteral("ZZZZZZZZZZZZZZ"));
    cmdExcluir->setEnabled(true);
    txtInicial->setFocus();
}

}  // namespace vexqz
