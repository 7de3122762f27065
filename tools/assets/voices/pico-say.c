/* pico-say LANG_DIR TA_FILE SG_FILE: speaks the UTF-8 text on stdin with the SVOX Pico library
 * and writes 16 kHz, 16-bit mono raw PCM to stdout. The lingware files are named on the command
 * line (the library's own command-line tool only looks in one fixed system folder). The text may
 * carry Pico's markup (<speed level="90">...</speed>); the caller escapes what is not markup. */
#include <picoapi.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { kMemory = 2500000, kMaxText = 4000 };

static int Fail(pico_System system, pico_Status status, const char *what) {
  pico_Retstring message = "";
  if (system) pico_getSystemStatusMessage(system, status, message);
  fprintf(stderr, "pico-say: %s failed (%d) %s\n", what, (int)status, message);
  return 1;
}

int main(int argc, char **argv) {
  if (argc != 4) {
    fprintf(stderr, "usage: pico-say LANG_DIR TA_FILE SG_FILE < text > out.raw\n");
    return 2;
  }
  static char text[kMaxText + 1];
  size_t length = fread(text, 1, kMaxText, stdin);
  if (!feof(stdin)) {
    fprintf(stderr, "pico-say: text longer than %d bytes\n", kMaxText);
    return 2;
  }
  text[length] = '\0';

  char ta[1024], sg[1024];
  if (snprintf(ta, sizeof ta, "%s/%s", argv[1], argv[2]) >= (int)sizeof ta ||
      snprintf(sg, sizeof sg, "%s/%s", argv[1], argv[3]) >= (int)sizeof sg) {
    fprintf(stderr, "pico-say: path too long\n");
    return 2;
  }
  void *memory = malloc(kMemory);
  pico_System system = NULL;
  pico_Resource ta_resource = NULL, sg_resource = NULL;
  pico_Engine engine = NULL;
  pico_Retstring ta_name, sg_name;
  pico_Status status = pico_initialize(memory, kMemory, &system);
  if (status) return Fail(NULL, status, "initialise");
  if ((status = pico_loadResource(system, (const pico_Char *)ta, &ta_resource))) return Fail(system, status, ta);
  if ((status = pico_loadResource(system, (const pico_Char *)sg, &sg_resource))) return Fail(system, status, sg);
  pico_getResourceName(system, ta_resource, ta_name);
  pico_getResourceName(system, sg_resource, sg_name);
  const pico_Char *voice = (const pico_Char *)"voice";
  if ((status = pico_createVoiceDefinition(system, voice)) ||
      (status = pico_addResourceToVoiceDefinition(system, voice, (const pico_Char *)ta_name)) ||
      (status = pico_addResourceToVoiceDefinition(system, voice, (const pico_Char *)sg_name)) ||
      (status = pico_newEngine(system, voice, &engine))) {
    return Fail(system, status, "voice");
  }

  /* the closing '\0' goes in too: it ends the input, so the last words are spoken */
  const char *at = text;
  pico_Int16 left = (pico_Int16)(length + 1);
  short samples[512];
  while (left > 0) {
    pico_Int16 put = 0;
    if ((status = pico_putTextUtf8(engine, (const pico_Char *)at, left, &put))) return Fail(system, status, "text");
    at += put;
    left = (pico_Int16)(left - put);
    pico_Int16 received = 0, type = 0;
    do {
      status = pico_getData(engine, samples, sizeof samples, &received, &type);
      if (received > 0 && fwrite(samples, 1, (size_t)received, stdout) != (size_t)received) {
        fprintf(stderr, "pico-say: cannot write the sound\n");
        return 1;
      }
    } while (status == PICO_STEP_BUSY);
    if (status != PICO_STEP_IDLE) return Fail(system, status, "synthesis");
  }
  pico_disposeEngine(system, &engine);
  pico_releaseVoiceDefinition(system, voice);
  pico_unloadResource(system, &sg_resource);
  pico_unloadResource(system, &ta_resource);
  pico_terminate(&system);
  free(memory);
  return fflush(stdout) == 0 ? 0 : 1;
}
