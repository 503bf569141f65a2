#!/bin/sh
# Lance Plumeson depuis son propre dossier, où que ce dossier soit rangé (même avec des
# espaces dans son chemin, même par un lien symbolique vers ce script).
dossier=$(dirname "$(readlink -f "$0")") || exit 1
cd "$dossier" || exit 1
exec ./plumeson "$@"
