/*
 * Holds one store per group number and sends each line to the store of the current group. For a
 * line, the caller asks PrecisaGravar, flushes with GravaGrupo if told so, selects the line's
 * group with SetGrupo and then calls ArmazenaLinha. The flush works on the group still selected,
 * so SetGrupo has to come after it. Two tables drive the rest: the types a group accepts, and the
 * groups whose seen flags are cleared by a flush.
 */
#include "import/stores/TobjectPersistencia.h"

#include <initializer_list>

#include "import/TLinhaI.h"
#include "import/stores/TDataAccess.h"
#include "import/stores/TRegistroAnexoFC.h"
#include "import/stores/TRegistroAnexoProc.h"
#include "import/stores/TRegistroBRPDE.h"
#include "import/stores/TRegistroDTPSE.h"
#include "import/stores/TRegistroIDPSE.h"
#include "import/stores/TRegistroIDRPDE.h"
#include "import/stores/TRegistroIDRec.h"
#include "import/stores/TRegistroInf.h"
#include "import/stores/TRegistroNulo.h"
#include "import/stores/TRegistroOPSE.h"
#include "import/stores/TRegistroRraItem.h"
#include "import/stores/TRegistroTPSE.h"
#include "import/stores/TRegistroVRPDE.h"
#include "import/stores/TRegistroZorv.h"
#include "import/stores/TRegistroZorvItem.h"

namespace zorv {

namespace {

using T = TTipoRegistro;

TTiposRegistro conjunto(std::initializer_list<T> tipos) {
    TTiposRegistro s;
    for (const T t : tipos)
        s.set(size_t(indice(t)));
    return s;
}

// Groups whose seen flags a flush of the group clears.
std::initializer_list<int> limpaApos(int grupo) {
    // The lists are static because an initializer_list only refers to its elements; one built
    // locally would dangle once returned. Groups 16 and 17 clear each other but not themselves.
    static const std::initializer_list<int> kAnexo = {3, 6, 16, 17, 18};
    static const std::initializer_list<int> k9 = {9};
    static const std::initializer_list<int> k12 = {12};
    static const std::initializer_list<int> k13 = {13};
    static const std::initializer_list<int> k14 = {14};
    static const std::initializer_list<int> k16 = {3, 6, 17, 18};
    static const std::initializer_list<int> k17 = {3, 6, 16, 18};
    static const std::initializer_list<int> k18 = {18};
    switch (grupo) {
    case 0:
    case 3:
    case 6:
        return kAnexo;
    case 9:
        return k9;
    case 12:
        return k12;
    case 13:
        return k13;
    case 14:
        return k14;
    case 16:
        return k16;
    case 17:
        return k17;
    case 18:
        return k18;
    default:
        return {};
    }
}

} // namespace

// A type can belong to several groups: RTRT is accepted by 9 and 18, IDREC by 9 and 10. The type
// alone therefore does not tell the store, and the current group decides. The constructor hands
// these same sets to the stores.
TTiposRegistro TobjectPersistencia::TiposDoGrupo(int grupo) {
    switch (grupo) {
    case 0:
        return conjunto({T::RZORV, T::RESPO, T::DECPF, T::DECPJ});
    case 3:
        return conjunto({T::FCI});
    case 6:
        return conjunto({T::PROC});
    case 9:
        return conjunto({T::IDREC, T::RRA, T::BPFRRA, T::RTRT, T::RTPO, T::RTPA, T::RTIRF, T::RIMOG, T::DAJUD,
                         T::QTMESES});
    case 10:
        return conjunto({T::IDREC});
    case 11:
        return conjunto({T::PSE});
    case 12:
        return conjunto({T::OPSE});
    case 13:
        return conjunto({T::TPSE});
    case 14:
        return conjunto({T::DTPSE});
    case 15:
        return conjunto({T::RPDE});
    case 16:
        return conjunto({T::BRPDE});
    case 17:
        return conjunto({T::VRPDE});
    case 18:
        return conjunto({T::BPFDEC, T::BPJDEC, T::BPFFCI, T::BPJFCI, T::BPFPROC, T::BPJPROC, T::RTRT,
                         T::RTPO,   T::RTPP,   T::RTDP,   T::RTPA,   T::RTIRF,   T::CJAA,    T::CJAC,
                         T::ESRT,   T::ESPO,   T::ESPP,   T::ESDP,   T::ESPA,    T::ESIR,    T::ESDJ,
                         T::RIP65,  T::RIBMR,  T::RIDAC,  T::RIIRP,  T::RIAP,    T::RIVC,    T::RIMOG,
                         T::RIL96,  T::RIPTS,  T::RIO});
    case 20:
        return conjunto({T::FIMZORV});
    default: // 19 (every INF line changes group) and the empty slots
        return {};
    }
}

namespace {

template <typename Store> std::unique_ptr<TRegistroTransferObject> cria(TDataAccess& dataAccess, int grupo) {
    return std::make_unique<Store>(dataAccess, TobjectPersistencia::TiposDoGrupo(grupo));
}

} // namespace

// Slots 1, 2, 4, 5, 7 and 8 stay null, so whatever goes through Objeto has to test its result.
TobjectPersistencia::TobjectPersistencia(TDataAccess& dataAccess) {
    m_grupos[0] = cria<TRegistroZorv>(dataAccess, 0);
    m_grupos[3] = cria<TRegistroAnexoFC>(dataAccess, 3);
    m_grupos[6] = cria<TRegistroAnexoProc>(dataAccess, 6);
    m_grupos[9] = cria<TRegistroRraItem>(dataAccess, 9);
    m_grupos[10] = cria<TRegistroIDRec>(dataAccess, 10);
    m_grupos[11] = cria<TRegistroIDPSE>(dataAccess, 11);
    m_grupos[12] = cria<TRegistroOPSE>(dataAccess, 12);
    m_grupos[13] = cria<TRegistroTPSE>(dataAccess, 13);
    m_grupos[14] = cria<TRegistroDTPSE>(dataAccess, 14);
    m_grupos[15] = cria<TRegistroIDRPDE>(dataAccess, 15);
    m_grupos[16] = cria<TRegistroBRPDE>(dataAccess, 16);
    m_grupos[17] = cria<TRegistroVRPDE>(dataAccess, 17);
    m_grupos[18] = cria<TRegistroZorvItem>(dataAccess, 18);
    m_grupos[19] = cria<TRegistroInf>(dataAccess, 19);
    m_grupos[20] = cria<TRegistroNulo>(dataAccess, 20);
}

// Defined here because the header only declares TRegistroTransferObject, and the unique_ptr array
// needs the complete type to delete its stores.
TobjectPersistencia::~TobjectPersistencia() = default;

void TobjectPersistencia::SetGrupo(quint8 grupo) {
    // A number of 21 or more is ignored and the previous group stays selected.
    if (grupo < QtdGrupos)
        m_grupo = grupo;
}

IRegistroTransferObject* TobjectPersistencia::Objeto(int grupo) const {
    return grupo >= 0 && grupo < QtdGrupos ? m_grupos[size_t(grupo)].get() : nullptr;
}

bool TobjectPersistencia::PrecisaGravar(const TLinhaI& linha) {
    return PrecisaGravar(linha.Tipo());
}

bool TobjectPersistencia::PrecisaGravar(TTipoRegistro tipo) {
    IRegistroTransferObject* objeto = Objeto(m_grupo);
    // A refused type means the line belongs elsewhere: IDREC arriving while group 18 is current
    // forces a flush. Group 19 has an empty set, so this happens there for every line.
    if (!objeto || !objeto->TipoPermitido(tipo))
        return true;
    return objeto->EhNovoRegistro(tipo);
}

void TobjectPersistencia::GravaGrupo() {
    if (IRegistroTransferObject* objeto = Objeto(m_grupo))
        objeto->Grava();
    // Comes after the flush, and also runs when the current slot is empty. Flushing group 3, for
    // example, clears the flags of 3, 6, 16, 17 and 18, so their types no longer count as already
    // seen.
    for (const int g : limpaApos(m_grupo))
        if (IRegistroTransferObject* o = Objeto(g))
            o->LimpaVistos();
}

void TobjectPersistencia::ArmazenaLinha(const TLinhaI& linha) {
    if (m_grupo == 11)
        return;
    if (IRegistroTransferObject* objeto = Objeto(m_grupo))
        objeto->ArmazenaLinha(linha);
}

} // namespace zorv
