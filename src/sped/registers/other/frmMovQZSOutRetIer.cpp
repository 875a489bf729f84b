/*
 * Gathers the parameters for importing withheld contributions, has ImportacaoRetencoes run the
 * import and tells the user what was left out. The inherited window supplies unit, period and
 * partner range; this class adds the kind of person and two indicators. Validation stores the
 * indicator codes in members, which start empty and are copied into the parameters, so validaTudo
 * must succeed before executa runs.
 */
#include "sped/registers/other/frmMovQZSOutRetIer.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/Dates.h"
#include "common/HostRowStream.h"
#include "common/Session.h"
#include "platform/MaskedEdit.h"
#include "sped/registers/goodsnotes/NfpSuporte.h"
#include "sped/registers/other/OutrasSuporte.h"
#include "sped/registers/other/RegrasOutras.h"
#include "platform/Keys.h"

namespace vexqz {

frmMovQZSOutRetIer::frmMovQZSOutRetIer(QWidget* parent)
    : JanelaImportacaoOperacoes(
          {.tituloPeriodo = QStringLiteral("Data da Retenção"),
           .dicaImportar = QStringLiteral("Importa Contribuição Retida na Fonte conforme parâmetros informados")},
          parent) {
    setObjectName(QStringLiteral("frmMovQZSOutRetIer"));
    setWindowTitle(CaptionJanela(titulo()));
    // Created in the Tab order: the partner range, the kind, the indicators.
    QGroupBox* faixa = criaFaixaEmpresas();
    // Radio buttons with the same parent exclude each other, so checking one clears the other
    // without a button group.
    optJuridica = new QRadioButton(QStringLiteral("Pessoa Juridíca"), this);
    optJuridica->setObjectName(QStringLiteral("optTipoNota0"));
    optJuridica->setChecked(true);
    optFisica = new QRadioButton(QStringLiteral("Pessoa Física"), this);
    optFisica->setObjectName(QStringLiteral("optTipoNota1"));
    txtIndCondDecl = outras::novaLista(this, QStringLiteral("txtIndCondDecl"), outras::itensCondicaoDeclarante());
    txtOrigem = outras::novaLista(this, QStringLiteral("txtOrigem"), outras::itensNaturezaReceita());

    QGridLayout* g = grade();
    poeUnidadePeriodo(3, 5);
    int l = 2;
    auto* tipos = new QVBoxLayout;
    tipos->addWidget(optJuridica);
    tipos->addWidget(optFisica);
    // Adding the layout moves both buttons into the group box; they stay siblings and so remain
    // exclusive. The cast requires criaFaixaEmpresas to give its box a grid layout. The pair takes
    // column 3 across rows 1 and 2 of that grid.
    static_cast<QGridLayout*>(faixa->layout())->addLayout(tipos, 1, 3, 2, 1);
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

    registra(txtIndCondDecl, QStringLiteral("Selecione o Indicador da condição da pessoa jurídica declarante."),
             [this] { validaCondDecl(); });
    connect(txtIndCondDecl, &QComboBox::activated, this, [this] { validaCondDecl(); });
    registra(txtOrigem,
             QStringLiteral("Selecione o Indicador da Natureza da Receita. No caso do valor retido/recolhido ser referente "
                            "a receita não cumulativa e cumulativa, informar o indicador 0."),
             [this] { validaNatReceita(); });
    connect(txtOrigem, &QComboBox::activated, this, [this] { validaNatReceita(); });
    // These name the fields that follow the period and the partner range, so the inherited steps
    // lead into this window's own lists.
    m_aposPeriodo = txtTipoEmpresaInicial;
    m_aposFaixa = txtIndCondDecl;
    conclui(680, 360);
}

bool frmMovQZSOutRetIer::validaCondDecl() {
    // The check receives the address of m_condDecl and leaves the code there for parametros(). It
    // is evaluated before validaEscolha is entered, which then gets its outcome and the next
    // field, txtOrigem.
    return validaEscolha(txtIndCondDecl, outras::checaIndicador01(listTextToCheck(txtIndCondDecl), &m_condDecl), nullptr,
                         txtOrigem);
}

bool frmMovQZSOutRetIer::validaNatReceita() {
    // No next field is passed, because the next stop depends on which button is enabled:
    // cmdIncluir is tried first, then cmdFim.
    if (!validaEscolha(txtOrigem, outras::checaIndicador01(listTextToCheck(txtOrigem), &m_natReceita), nullptr, nullptr))
        return false;
    avancaPrimeiroHabilitado({cmdIncluir, cmdFim});
    return true;
}

bool frmMovQZSOutRetIer::validaTudo() {
    // The partner range is normalized before it is checked, so the checks and parametros() see the
    // same text.
    normalizaFaixaEmpresas();
    if (!validaFiltro() || !checaFaixaEmpresas()) return false;
    if (!optJuridica->isChecked() && !optFisica->isChecked())
        return recusa(optJuridica, QStringLiteral("Pelo menos um tipo deverá ser selecionado, verifique e corrija"),
                      MsgIcon::None);
    // Run last, and needed even if the user never touched the lists, since these calls fill the
    // two members. A refused condition leaves the nature unchecked.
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
    // One flag carries the kind: false stands for optJuridica, which holds because validaTudo
    // refuses a form with neither button checked.
    p.pessoaFisica = optFisica->isChecked();
    p.indCondDecl = m_condDecl;
    p.indNatReceita = m_natReceita;
    return p;
}

void frmMovQZSOutRetIer::executa() {
    const ResultadoImportacaoOutras r = ImportacaoRetencoes(parametros(), this).executa();
    // The two messages are independent, so a run can show both, one or neither. Partners without a
    // participant are joined into a single warning, so two entries A and B read "A, B".
    if (nadaLido(r)) aviso(QStringLiteral("Não existem registros a importar para os parâmetros informados"), MsgIcon::None);
    // Partners whose withheld receipts found no participant are not left unsaid.
    if (!r.semParticipante.isEmpty())
        aviso(QStringLiteral("Empresas sem participante cadastrado, não importadas: ") +
                  r.semParticipante.join(QStringLiteral(", ")),
              MsgIcon::Warning);
}

// Checking this button also clears optFisica. The indicator members are left alone here;
// validaTudo sets them again before the next import.
void frmMovQZSOutRetIer::limpaProprios() { optJuridica->setChecked(true); }

}  // namespace vexqz
