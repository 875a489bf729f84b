#include "sped/registers/other/frmMovQZSOutRetIer.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/Consultas.h"
#include "common/Dates.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "platform/MaskedEdit.h"
#include "sped/registers/other/OutrasSuporte.h"
#include "sped/registers/other/RegrasOutras.h"
#include "tools/frmBuscaCFT.h"
#include "tools/frmCalendar.h"

namespace vexqz {

frmMovQZSOutRetIer::frmMovQZSOutRetIer(QWidget* parent) : JanelaNfp(parent) {
    setObjectName(QStringLiteral("frmMovQZSOutRetIer"));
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
    auto data = [this](const QString& nome) {
        auto* d = new MaskedEdit(QStringLiteral("##/##/####"), this);
        d->setObjectName(nome);
        d->setMinimumWidth(d->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 14);
        d->setMaximumWidth(d->minimumWidth());
        connect(d, &QLineEdit::editingFinished, this, [d] {
            const QString t = d->typedText();
            if (t.size() == 6) d->setTypedText(DataComSeculo(t));
        });
        return d;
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
    txtInicial = data(QStringLiteral("txtInicial"));
    txtFinal = data(QStringLiteral("txtFinal"));
    txtTipoEmpresaInicial = campo(QStringLiteral("txtTipoEmpresaInicial"), 1);
    txtTipoEmpresaInicial->setText(QStringLiteral("C"));
    txtTipoEmpresaFinal = campo(QStringLiteral("txtTipoEmpresaFinal"), 1);
    txtTipoEmpresaFinal->setText(QStringLiteral("T"));
    txtCodigoEmpresaInicial = campo(QStringLiteral("txtCódigoEmpresaInicial"), 5);
    txtCodigoEmpresaInicial->setText(QStringLiteral("00000"));
    txtCodigoEmpresaFinal = campo(QStringLiteral("txtCódigoEmpresaFinal"), 5);
    txtCodigoEmpresaFinal->setText(QStringLiteral("99999"));
    optJuridica = new QRadioButton(QStringLiteral("Pessoa Juridíca"), this);
    optJuridica->setObjectName(QStringLiteral("optTipoNota0"));
    optJuridica->setChecked(true);
    optFisica = new QRadioButton(QStringLiteral("Pessoa Física"), this);
    optFisica->setObjectName(QStringLiteral("optTipoNota1"));
    txtIndCondDecl = combo(QStringLiteral("txtIndCondDecl"), outras::itensCondicaoDeclarante());
    txtOrigem = combo(QStringLiteral("txtOrigem"), outras::itensNaturezaReceita());

    int l = 0;
    g->addWidget(novoRotulo(QStringLiteral("lblUnidade"), QStringLiteral("Unidade")), l, 0);
    g->addWidget(txtUnidade, l, 1);
    g->addWidget(lblDescUnidade, l, 2, 1, 3);
    ++l;
    auto* periodo = new QGroupBox(QStringLiteral("Data da Retenção"), this);
    auto* pl = new QGridLayout(periodo);
    pl->addWidget(novoRotulo(QStringLiteral("lblInicial"), QStringLiteral("Inicial")), 0, 0);
    pl->addWidget(txtInicial, 0, 1);
    pl->addWidget(novoRotulo(QStringLiteral("lblFinal"), QStringLiteral("Final")), 0, 2);
    pl->addWidget(txtFinal, 0, 3);
    pl->setColumnStretch(4, 1);
    g->addWidget(periodo, l, 0, 1, 5);
    ++l;
    auto* faixa = new QGroupBox(this);
    auto* fl = new QGridLayout(faixa);
    fl->addWidget(novoRotulo(QStringLiteral("lblTipo"), QStringLiteral("Tipo")), 0, 1);
    fl->addWidget(novoRotulo(QStringLiteral("lblEmpresa"), QStringLiteral("Empresa")), 0, 2);
    fl->addWidget(novoRotulo(QStringLiteral("lblLinhaInicial"), QStringLiteral("Inicial")), 1, 0);
    fl->addWidget(txtTipoEmpresaInicial, 1, 1);
    fl->addWidget(txtCodigoEmpresaInicial, 1, 2);
    fl->addWidget(novoRotulo(QStringLiteral("lblLinhaFinal"), QStringLiteral("Final")), 2, 0);
    fl->addWidget(txtTipoEmpresaFinal, 2, 1);
    fl->addWidget(txtCodigoEmpresaFinal, 2, 2);
    auto* tipos = new QVBoxLayout;
    tipos->addWidget(optJuridica);
    tipos->addWidget(optFisica);
    fl->addLayout(tipos, 1, 3, 2, 1);
    fl->setColumnStretch(4, 1);
    g->addWidget(faixa, l, 0, 1, 5);
    ++l;
    g->addWidget(novoRotulo(QStringLiteral("lblIndCondDecl"),
                            QStringLiteral("Indicador da condição da pessoa jurídica declarante:")),
                 l, 0, 1, 2);
    g->addWidget(txtIndCondDecl, l, 2, 1, 3);
    ++l;
    g->addWidget(novoRotulo(QStringLiteral("lblOrigem"), QStringLiteral("Indicador da Natureza da Receita:")), l, 0, 1, 2);
    g->addWidget(txtOrigem, l, 2, 1, 3);
    g->setColumnStretch(4, 1);
    raiz->addStretch(1);
    cmdIncluir = novoBotao(QStringLiteral("cmdIncluir"), QStringLiteral("&Importar"));
    cmdLimpar = novoBotao(QStringLiteral("cmdLimpar"), QStringLiteral("&Limpar"));
    cmdFim = novoBotao(QStringLiteral("cmdFim"), QStringLiteral("&Fim"));
    barraBotoes(raiz, {cmdIncluir, cmdLimpar, cmdFim});

    const QString emp = gSessao().gCodigoEmp;
    registra(txtUnidade, QStringLiteral("Informe o Código da unidade da empresa. F2- Consulta Unidades."),
             [this] { validaUnidade(); },
             [this, emp] {
                 outras::consulta(this, txtUnidade, QStringLiteral("Selecione uma Unidade"),
                                  QStringLiteral("SELECT Codigo, Nome FROM UNIDADE WHERE CodigoEmp = ? ORDER BY CODIGO"),
                                  {emp});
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
    auto parceiro = [this](QLineEdit* c) { return [this, c] { frmBuscaCFT::consulta(this, c); }; };
    registra(txtTipoEmpresaInicial, QStringLiteral("Informe o tipo de Empresa Inicial"),
             [this] { avanca(txtTipoEmpresaFinal); }, parceiro(txtTipoEmpresaInicial));
    registra(txtTipoEmpresaFinal, QStringLiteral("Informe o tipo de Empresa Final"),
             [this] { avanca(txtCodigoEmpresaInicial); }, parceiro(txtTipoEmpresaFinal));
    registra(txtCodigoEmpresaInicial, QStringLiteral("Informe o Código de Empresa inicial. F2 - Consulta Empresas"),
             [this] { avanca(txtCodigoEmpresaFinal); }, parceiro(txtCodigoEmpresaInicial));
    registra(txtCodigoEmpresaFinal, QStringLiteral("Informe o código da Empresa Final. F2 - Consulta Empresas"),
             [this] { avanca(txtIndCondDecl); }, parceiro(txtCodigoEmpresaFinal));
    registra(txtIndCondDecl, QStringLiteral("Selecione o Indicador da condição da pessoa jurídica declarante."),
             [this] { validaCondDecl(); });
    connect(txtIndCondDecl, &QComboBox::activated, this, [this] { validaCondDecl(); });
    registra(txtOrigem,
             QStringLiteral("Selecione o Indicador da Natureza da Receita. No caso do valor retido/recolhido ser referente "
                            "a receita não cumulativa e cumulativa, informar o indicador 0."),
             [this] { validaNatReceita(); });
    connect(txtOrigem, &QComboBox::activated, this, [this] { validaNatReceita(); });
    registraBotao(cmdIncluir, QStringLiteral("Importa Contribuição Retida na Fonte conforme parâmetros informados"));
    registraBotao(cmdLimpar, QString());
    registraBotao(cmdFim, QStringLiteral("Terminar a execução do programa"));
    connect(cmdIncluir, &QPushButton::clicked, this, [this] { importa(); });
    connect(cmdLimpar, &QPushButton::clicked, this, [this] { limpa(); });
    connect(cmdFim, &QPushButton::clicked, this, [this] { close(); });
    resize(680, 360);
}

void frmMovQZSOutRetIer::focoRecebido(QWidget* campo) {
    if (campo == txtUnidade && txtUnidade->text().trimmed().isEmpty()) txtUnidade->setText(PrimeiraUnidade());
}

bool frmMovQZSOutRetIer::validaUnidade() { return validaUnidadeEm(txtUnidade, lblDescUnidade, txtInicial); }

bool frmMovQZSOutRetIer::validaInicial() {
    if (!validaData(txtInicial, QStringLiteral("Informe a data inicial a importar."))) return false;
    avanca(txtFinal);
    return true;
}

bool frmMovQZSOutRetIer::validaFinal() {
    if (!validaPeriodo(txtInicial, txtFinal, QStringLiteral("Informe a data inicial a importar."),
                       QStringLiteral("Informe a data final a importar.")))
        return false;
    avanca(txtTipoEmpresaInicial);
    return true;
}

bool frmMovQZSOutRetIer::validaCondDecl() {
    if (const QString m = outras::checaIndicador01(txtIndCondDecl->currentText(), &m_condDecl); !m.isEmpty())
        return recusa(txtIndCondDecl, m, MsgIcon::Warning);
    avanca(txtOrigem);
    return true;
}

bool frmMovQZSOutRetIer::validaNatReceita() {
    if (const QString m = outras::checaIndicador01(txtOrigem->currentText(), &m_natReceita); !m.isEmpty())
        return recusa(txtOrigem, m, MsgIcon::Warning);
    avancaPrimeiroHabilitado({cmdIncluir, cmdFim});
    return true;
}

bool frmMovQZSOutRetIer::validaTudo() {
    for (QLineEdit* t : {txtTipoEmpresaInicial, txtTipoEmpresaFinal})
        t->setText(TiraApostrofo(t->text()).left(1).leftJustified(1, QLatin1Char(' ')));
    for (QLineEdit* c : {txtCodigoEmpresaInicial, txtCodigoEmpresaFinal})
        c->setText((QStringLiteral("00000") + TiraApostrofo(c->text()).trimmed()).right(5));
    if (!emValidacao([this] { return validaUnidade(); }) || !emValidacao([this] { return validaInicial(); }) ||
        !emValidacao([this] { return validaFinal(); }))
        return false;
    if (txtTipoEmpresaInicial->text() > txtTipoEmpresaFinal->text())
        return recusa(txtTipoEmpresaInicial, QStringLiteral("Tipo de Empresa inicial deve ser menor ou igual ao final."),
                      MsgIcon::Warning);
    if (txtTipoEmpresaInicial->text() + txtCodigoEmpresaInicial->text() >
        txtTipoEmpresaFinal->text() + txtCodigoEmpresaFinal->text())
        return recusa(txtCodigoEmpresaInicial, QStringLiteral("Empresa inicial deve ser menor ou igual ao final."),
                      MsgIcon::Warning);
    if (!optJuridica->isChecked() && !optFisica->isChecked())
        return recusa(optJuridica, QStringLiteral("Pelo menos um tipo deverá ser selecionado, verifique e corrija"),
                      MsgIcon::None);
    return emValidacao([this] { return validaCondDecl(); }) && emValidacao([this] { return validaNatReceita(); });
}

ParametrosRetencoes frmMovQZSOutRetIer::parametros() const {
    ParametrosRetencoes p;
    p.empresa = gSessao().gCodigoEmp;
    p.unidade = txtUnidade->text();
    p.inicial = nfp::dataDe(txtInicial->typedText());
    p.final_ = nfp::dataDe(txtFinal->typedText());
    p.tipoInicial = txtTipoEmpresaInicial->text();
    p.tipoFinal = txtTipoEmpresaFinal->text();
    p.codigoInicial = txtCodigoEmpresaInicial->text();
    p.codigoFinal = txtCodigoEmpresaFinal->text();
    p.pessoaFisica = optFisica->isChecked();
    p.indCondDecl = m_condDecl;
    p.indNatReceita = m_natReceita;
    return p;
}

void frmMovQZSOutRetIer::importa() {
    cmdLimpar->setEnabled(false);
    cmdFim->setEnabled(false);
    if (validaTudo()) {
        outras::Ampulheta a;
        cmdIncluir->setEnabled(false);
        try {
            const ResultadoImportacaoOutras r = ImportacaoRetencoes(parametros(), this).executa();
            QApplication::restoreOverrideCursor();
            if (r.lidos == 0)
                DialogService::instance().message(
                    this, QStringLiteral("Não existem registros a importar para os parâmetros informados"), MsgIcon::None);
            // Partners whose withheld receipts found no participant are not left unsaid.
            if (!r.semParticipante.isEmpty())
                DialogService::instance().message(
                    this,
                    QStringLiteral("Empresas sem participante cadastrado, não importadas: ") +
                        r.semParticipante.join(QStringLiteral(", ")),
                    MsgIcon::Warning);
            QApplication::setOverrideCursor(Qt::WaitCursor);
        } catch (const DatabaseError& e) {
            QApplication::restoreOverrideCursor();
            MostraErroBanco(e);
            nfp::encerraPrograma();
            QApplication::setOverrideCursor(Qt::WaitCursor);
        }
        cmdIncluir->setEnabled(true);
        txtUnidade->setFocus();
    }
    cmdLimpar->setEnabled(true);
    cmdFim->setEnabled(true);
}

void frmMovQZSOutRetIer::limpa() {
    txtInicial->setTypedText(QString());
    txtFinal->setTypedText(QString());
    txtTipoEmpresaInicial->setText(QStringLiteral("C"));
    txtTipoEmpresaFinal->setText(QStringLiteral("T"));
    txtCodigoEmpresaInicial->setText(QStringLiteral("00000"));
    txtCodigoEmpresaFinal->setText(QStringLiteral("99999"));
    optJuridica->setChecked(true);
    cmdIncluir->setEnabled(true);
    txtInicial->setFocus();
}

}  // namespace vexqz
