#!/usr/bin/python3
# minify-json.py OUTDIR FILE...: each JSON file written to OUTDIR under its own
# name without indentation or spaces. Keys keep their order; every number reads
# back as the same value of the same kind (integer or floating point).
import json
import os
import sys

out = sys.argv[1]
for source in sys.argv[2:]:
    with open(source, encoding='utf-8') as f:
        document = json.load(f)
    with open(os.path.join(out, os.path.basename(source)), 'w', encoding='utf-8') as f:
        f.write(json.dumps(document, separators=(',', ':'), ensure_ascii=False))
