#include "sped/registers/assets/frmMovQZSOutAtvIer.h"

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
#include "platform/MaskedEdit.h"
#include "sped/registers/assets/AssetImport.h"
#include "tools/frmCalendar.h"
#include "tools/frmGridAll.h"

namespace vexqz {

frmMovQZSOutAtvIer::frmMovQZSOutAtvIer(QWidget* parent) : JanelaNfp(parent) {
    setObjectName(QStringLiteral("frmMovQZSOutAtvIer"));
    setWindowTitle(CaptionJanela(titulo()));
    auto* raiz = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    raiz->addLayout(g);
    txtUnidade = novoCampo(QStringLiteral("txtUnidade"), 8);
    txtUnidade->setMinimumWidth(txtUnidade->fontMetrics().averageCharWidth() * 10 + 8);
    txtUnidade->setMaximumWidth(txtUnidade->minimumWidth());
    lblDescUnidade = novaDescricao(QStringLiteral("lblDescUnidade"));
    txtInicial = new MaskedEdit(QStringLiteral("##/##/####"), this);
    txtInicial->setObjectName(QStringLiteral("txtInicial"));
    txtFinal = new MaskedEdit(QStringLiteral("##/##/####"), this);
    txtFinal->setObjectName(QStringLiteral("txtFinal"));
    for (MaskedEdit* d : {txtInicial, txtFinal}) {
        d->setMinimumWidth(d->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 14);
        d->setMaximumWidth(d->minimumWidth());
    }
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
    chkTipoNota1 = new QCheckBox(
        QStringLiteral("Registro F130: Operações Geradoras de Créditos com Base no Valor de Aquisição/Contribuição"), this);
    chkTipoNota1->setObjectName(QStringLiteral("chkTipoNota1"));
    chkTipoNota1->setChecked(true);
    chkTipoNota0 = new QCheckBox(QStringLiteral("Registro F120: Operações Geradoras De Créditos Com Base Nos Encargos De "
                                                "Depreciação E Amortização"),
                                 this);
    chkTipoNota0->setObjectName(QStringLiteral("chkTipoNota0"));
    g->addWidget(chkTipoNota0, 2, 0, 1, 4);
    g->addWidget(chkTipoNota1, 3, 0, 1, 4);
    g->setColumnStretch(3, 1);
    raiz->addStretch(1);
    cmdIncluir = novoBotao(QStringLiteral("cmdIncluir"), QStringLiteral("&Importar"));
    cmdLimpar = novoBotao(QStringLiteral("cmdLimpar"), QStringLiteral("&Limpar"));
    cmdFim = novoBotao(QStringLiteral("cmdFim"), QStringLiteral("&Fim"));
    barraBotoes(raiz, {cmdIncluir, cmdLimpar, cmdFim});

    const QString emp = gSessao().gCodigoEmp;
    registra(txtUnidade, QStringLiteral("Informe o Código da unidade da empresa. F2- Consulta Unidades."),
             [this] { validaUnidade(); },
             [this, emp] {
                 gSessao().gTituloConsulta = QStringLiteral("Selecione uma Unidade");
                 gSessao().gSQLConsulta =
                     QStringLiteral("SELECT Codigo, Nome FROM UNIDADE WHERE CodigoEmp = ? ORDER BY CODIGO");
                 frmGridAll::consulta(this, txtUnidade, {emp});
             });
    registra(txtInicial, QStringLiteral("Informe a data inicial a importar. F2 - Consulta o Calendário."),
             [this] { validaInicial(); },
             [this] {
                 abreCalendarioDoCampo(txtInicial, false);
                 txtInicial->setFocus();
             });
    registra(txtFinal, QStringLiteral("Informe a data final a importar. F2 - Consulta o Calendário."),
             [this] { validaFinal(); },
             [this] {
                 abreCalendarioDoCampo(txtFinal, false);
                 txtFinal->setFocus();
             });
    registra(chkTipoNota0, QString());
    registra(chkTipoNota1, QString());
    registraBotao(cmdIncluir, QStringLiteral("Importa Bens no Ano Calendário do Sistema conforme parâmetros informados"));
    registraBotao(cmdLimpar, QString());
    registraBotao(cmdFim, QStringLiteral("Terminar a execução do programa"));
    connect(cmdIncluir, &QPushButton::clicked, this, [this] { importa(); });
    connect(cmdLimpar, &QPushButton::clicked, this, [this] { limpa(); });
    connect(cmdFim, &QPushButton::clicked, this, [this] { close(); });
    for (MaskedEdit* d : {txtInicial, txtFinal})
        connect(d, &QLineEdit::editingFinished, this, [d] {
            const QString t = d->typedText();
            if (t.size() == 6) d->setTypedText(DataComSeculo(t));
        });
    cmdIncluir->setEnabled(false);
    resize(720, 260);
}

void frmMovQZSOutAtvIer::focoRecebido(QWidget* campo) {
    if (campo == txtUnidade && txtUnidade->text().trimmed().isEmpty()) txtUnidade->setText(PrimeiraUnidade());
}

bool frmMovQZSOutAtvIer::validaUnidade() { return validaUnidadeEm(txtUnidade, lblDescUnidade, txtInicial); }

bool frmMovQZSOutAtvIer::validaInicial() {
    if (!validaData(txtInicial, QStringLiteral("Informe a data inicial a importar."))) return false;
    avanca(txtFinal);
    return true;
}

bool frmMovQZSOutAtvIer::validaFinal() {
    cmdIncluir->setEnabled(false);
    if (!validaPeriodo(txtInicial, txtFinal, QStringLiteral("Informe a data inicial a importar."),
                       QStringLiteral("Informe a data final a importar.")))
        return false;
    const QDate i = nfp::dataDe(txtInicial->typedText()), f = nfp::dataDe(txtFinal->typedText());
    if (i.year() != f.year() || i.month() != f.month())
        return recusa(txtFinal, QStringLiteral("O intervalo de datas deverá no mesmo mês/ano. Verifique e corrija."),
                      MsgIcon::Warning);
    cmdIncluir->setEnabled(true);
    avancaPrimeiroHabilitado({cmdIncluir, cmdFim});
    return true;
}

void frmMovQZSOutAtvIer::importa() {
    cmdLimpar->setEnabled(false);
    cmdFim->setEnabled(false);
    auto fim = [this] {
        cmdLimpar->setEnabled(true);
        cmdFim->setEnabled(true);
    };
    if (!emValidacao([this] { return validaUnidade(); }) || !emValidacao([this] { return validaInicial(); }) ||
        !emValidacao([this] { return validaFinal(); })) {
        fim();
        return;
    }
    if (!chkTipoNota0->isChecked() && !chkTipoNota1->isChecked()) {
        recusa(chkTipoNota1,
               QStringLiteral("Pelo menos uma opção de importação deverá ser selecionada, verifique e corrija"),
               MsgIcon::None);
        fim();
        return;
    }
    const QString nada = QStringLiteral("Não existem registros a importar para os parâmetros informados");
    QApplication::setOverrideCursor(Qt::WaitCursor);
    cmdIncluir->setEnabled(false);
    AssetImport importacao(gBancoDados(), gSessao().gCodigoEmp, txtUnidade->text(), nfp::dataDe(txtInicial->typedText()),
                           nfp::dataDe(txtFinal->typedText()), this);
    auto semRegistros = [&] {
        QApplication::restoreOverrideCursor();
        DialogService::instance().message(this, nada, MsgIcon::None);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    };
    try {
        bool interrompida = false;
        if (chkTipoNota0->isChecked()) {
            const AssetImportResult r = importacao.atualizaBens();
            if (r.lidos == 0) semRegistros();
            interrompida = r.interrompida;
        }
        if (!interrompida && chkTipoNota1->isChecked()) {
            const AssetImportResult r = importacao.importaOperacoes();
            if (r.lidos == 0) semRegistros();
        }
    } catch (const DatabaseError& e) {
        QApplication::restoreOverrideCursor();
        MostraErroBanco(e);
        nfp::encerraPrograma();
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    QApplication::restoreOverrideCursor();
    txtUnidade->setFocus();
    fim();
}

void frmMovQZSOutAtvIer::limpa() {
    cmdIncluir->setEnabled(false);
    txtInicial->setTypedText(QString());
    txtFinal->setTypedText(QString());
    chkTipoNota1->setChecked(true);
    txtInicial->setFocus();
}

}  // namespace vexqz
