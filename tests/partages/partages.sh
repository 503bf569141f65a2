# Bibliothèque des tests sur partage : un serveur Samba et un serveur SSH privés sur
# 127.0.0.1, montés par FUSE (smbnetfs, sshfs), comme le serveur de fichiers d'une école.
# À sourcer. Tout ce qui est lancé ici est arrêté par partages_arreter (à mettre dans un
# trap EXIT) : aucun service ne reste derrière, même après un échec.
#
#   partages_fuse_present || exit 77
#   partages_dossier_temp          # PARTAGES_TMP : tout ce que les tests créent
#   trap partages_arreter EXIT
#   partages_samba  MONTAGE [MONTAGE2]  # un ou deux postes sur le même partage
#   partages_sshfs  MONTAGE [MONTAGE2]
# Après l'appel, PARTAGES_SERVEUR_SAMBA / PARTAGES_SERVEUR_SSH : le dossier servi.

PARTAGES_MONTAGES=()
PARTAGES_PIDS=()
# smbnetfs (libsmbclient) ne joint un serveur que sur le port 445 : un seul serveur Samba à la
# fois sur la machine (les tests qui en lancent un partagent un verrou dans ctest).
PARTAGES_PORT_SSH=${PARTAGES_PORT_SSH:-2222}

partages_fuse_present() {
  if [ ! -c /dev/fuse ]; then
    echo "SKIP : /dev/fuse manque, aucun partage ne peut être monté ici." >&2
    return 1
  fi
}

partages_dossier_temp() {
  PARTAGES_TMP=$(mktemp -d "${TMPDIR:-/tmp}/partages.XXXXXX")
  chmod 755 "$PARTAGES_TMP"
}

# Un port libre sur 127.0.0.1 à partir de celui donné : deux tests lancés ensemble ne se
# gênent pas.
partages_port_libre() {
  local port=$1
  while ss -Hltn "sport = :$port" 2>/dev/null | grep -q .; do port=$((port + 1)); done
  echo "$port"
}

partages_attendre_port() {
  local port=$1 i
  for i in $(seq 100); do
    ss -Hltn "sport = :$port" 2>/dev/null | grep -q . && return 0
    sleep 0.1
  done
  echo "Le serveur n'écoute pas sur le port $port." >&2
  return 1
}

# Les descendants d'un processus, les plus profonds d'abord.
partages_descendants() {
  local p enfant
  for p in "$@"; do
    for enfant in $(ps -o pid= --ppid "$p" 2>/dev/null); do
      partages_descendants "$enfant"
      echo "$enfant"
    done
  done
}

# Le serveur s'arrête net, connexions ouvertes comprises, comme un serveur débranché : les
# montages restent, sans personne derrière.
partages_couper_serveurs() {
  local p
  for p in $(partages_descendants "${PARTAGES_PIDS[@]}") "${PARTAGES_PIDS[@]}"; do
    kill -9 "$p" 2>/dev/null || true
  done
}

partages_arreter() {
  local m p
  for m in "${PARTAGES_MONTAGES[@]}"; do
    fusermount -u "$m" 2>/dev/null || fusermount -uz "$m" 2>/dev/null || true
  done
  for p in "${PARTAGES_PIDS[@]}"; do
    kill "$p" 2>/dev/null || true
  done
  for p in "${PARTAGES_PIDS[@]}"; do
    for _ in $(seq 50); do kill -0 "$p" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$p" 2>/dev/null || true
  done
  PARTAGES_MONTAGES=()
  PARTAGES_PIDS=()
  if [ -n "${PARTAGES_TMP:-}" ] && [ -z "${PARTAGES_GARDER:-}" ]; then
    rm -rf "$PARTAGES_TMP"
  fi
}

# Samba : un partage "ecole" du dossier servi, un utilisateur à mot de passe, sur
# 127.0.0.1 seulement.
partages_samba() {
  local d="$PARTAGES_TMP/samba" m
  mkdir -p "$d/etc" "$d/priv" "$d/lock" "$d/state" "$d/cache" "$d/pid" "$d/log" "$d/ncalrpc" "$d/servi"
  chmod 777 "$d/servi"
  if ss -Hltn "sport = :445" 2>/dev/null | grep -q .; then
    echo "Le port 445 est déjà pris (un autre serveur Samba ?) : test impossible ici." >&2
    return 1
  fi
  cat >"$d/etc/smb.conf" <<CONF
[global]
  workgroup = ECOLE
  netbios name = SERVEUR
  server role = standalone server
  interfaces = 127.0.0.1
  bind interfaces only = yes
  smb ports = 445
  disable netbios = yes
  server min protocol = SMB2_10
  private dir = $d/priv
  lock directory = $d/lock
  state directory = $d/state
  cache directory = $d/cache
  pid directory = $d/pid
  ncalrpc dir = $d/ncalrpc
  log file = $d/log/%m.log
  passdb backend = tdbsam:$d/priv/passdb.tdb
  load printers = no
  printing = bsd
  printcap name = /dev/null
  disable spoolss = yes
  map to guest = never
[ecole]
  path = $d/servi
  read only = no
CONF
  # L'utilisateur du partage est celui qui lance les tests : aucun compte ajouté à la machine.
  PARTAGES_UTILISATEUR_SMB=$(id -un)
  printf 'motdepasse\nmotdepasse\n' |
    smbpasswd -c "$d/etc/smb.conf" -s -a "$PARTAGES_UTILISATEUR_SMB" >/dev/null
  smbd -s "$d/etc/smb.conf" --foreground --no-process-group --debug-stdout -d 1 \
    >"$d/log/smbd.out" 2>&1 &
  PARTAGES_PIDS+=($!)
  partages_attendre_port 445 || return 1
  PARTAGES_SERVEUR_SAMBA="$d/servi"
  for m in "$@"; do
    partages_monter_samba "$m" || return 1
  done
}

partages_monter_samba() {
  local m=$1 maison
  maison=$(mktemp -d "$PARTAGES_TMP/smbnetfs.XXXXXX")
  mkdir -p "$maison/.smb" "$m"
  cat >"$maison/.smb/smb.conf" <<CONF
[global]
  workgroup = ECOLE
  client min protocol = SMB2_10
  client max protocol = SMB3
  disable netbios = yes
CONF
  cat >"$maison/.smb/smbnetfs.conf" <<CONF
auth "ECOLE/$PARTAGES_UTILISATEUR_SMB" "motdepasse"
smb_query_browsers "false"
use_libsecret "false"
CONF
  chmod 600 "$maison/.smb/smbnetfs.conf"
  HOME=$maison smbnetfs "$m" -o "config=$maison/.smb/smbnetfs.conf" \
    -o log_file="$maison/smbnetfs.log" >"$maison/smbnetfs.out" 2>&1 || return 1
  PARTAGES_MONTAGES+=("$m")
}

# SSH : un sshd privé (sa propre clé d'hôte, une seule clé admise) sur 127.0.0.1, un port
# haut libre ; sshfs y monte le dossier servi.
partages_sshfs() {
  local d="$PARTAGES_TMP/ssh" m
  mkdir -p "$d/servi" "$d/maison"
  chmod 700 "$d/maison"
  PARTAGES_PORT_SSH=$(partages_port_libre "$PARTAGES_PORT_SSH")
  ssh-keygen -q -t ed25519 -N '' -f "$d/cle_hote"
  ssh-keygen -q -t ed25519 -N '' -f "$d/cle_client"
  cp "$d/cle_client.pub" "$d/cles_admises"
  chmod 600 "$d/cles_admises"
  local moi
  moi=$(id -un)
  cat >"$d/sshd_config" <<CONF
ListenAddress 127.0.0.1:$PARTAGES_PORT_SSH
HostKey $d/cle_hote
AuthorizedKeysFile $d/cles_admises
AllowUsers $moi
PasswordAuthentication no
KbdInteractiveAuthentication no
PubkeyAuthentication yes
PermitRootLogin prohibit-password
StrictModes no
UsePAM no
PidFile none
Subsystem sftp internal-sftp
CONF
  # sshd exige son dossier de séparation des privilèges.
  [ -d /run/sshd ] || mkdir -p /run/sshd
  "$(command -v sshd || echo /usr/sbin/sshd)" -D -e -f "$d/sshd_config" >"$d/sshd.log" 2>&1 &
  PARTAGES_PIDS+=($!)
  partages_attendre_port "$PARTAGES_PORT_SSH" || return 1
  PARTAGES_SERVEUR_SSH="$d/servi"
  for m in "$@"; do
    mkdir -p "$m"
    sshfs -p "$PARTAGES_PORT_SSH" "$moi@127.0.0.1:$d/servi" "$m" \
      -o IdentityFile="$d/cle_client" -o StrictHostKeyChecking=no \
      -o UserKnownHostsFile=/dev/null -o LogLevel=ERROR -o BatchMode=yes || return 1
    PARTAGES_MONTAGES+=("$m")
  done
}
