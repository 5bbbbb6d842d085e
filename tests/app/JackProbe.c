/* A JACK client for the standalone application's audio test.

   Usage: tolm_jack_probe CLIENT SECONDS FREQUENCY OUTPUT
   Connects to the server named by JACK_DEFAULT_SERVER (waiting for it to come up), waits for
   CLIENT's ports in_1 and out_1, connects its own two outputs to CLIENT:in_1/in_2 and CLIENT's
   out_1/out_2 to its own two inputs, plays a sine of FREQUENCY Hz at amplitude 0.25 on both
   outputs, lets half a second pass for the connections to settle, then records SECONDS of
   CLIENT's output and writes it to OUTPUT as interleaved stereo 32-bit floats (native order).
   The first line on standard output is the server's sample rate. Every wait is bounded; the
   exit code is 0 only when the whole recording was written. */

#include <jack/jack.h>

#include <math.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

enum { kChannels = 2 };

static jack_port_t* outputs[kChannels];
static jack_port_t* inputs[kChannels];
static float* recording;
static size_t framesWanted;
static atomic_size_t framesRecorded;
static size_t framesToSkip;
static double phase, phaseStep;

static void sleepMs (long ms)
{
    struct timespec t = { ms / 1000, (ms % 1000) * 1000000L };
    nanosleep (&t, NULL);
}

static int process (jack_nframes_t frames, void* unused)
{
    (void) unused;
    float* out[kChannels];
    const float* in[kChannels];

    for (int c = 0; c < kChannels; ++c)
    {
        out[c] = jack_port_get_buffer (outputs[c], frames);
        in[c] = jack_port_get_buffer (inputs[c], frames);
    }

    for (jack_nframes_t i = 0; i < frames; ++i)
    {
        const float s = (float) (0.25 * sin (phase));
        phase = fmod (phase + phaseStep, 2.0 * M_PI);

        for (int c = 0; c < kChannels; ++c)
            out[c][i] = s;
    }

    size_t recorded = atomic_load (&framesRecorded);

    for (jack_nframes_t i = 0; i < frames && recorded < framesWanted; ++i)
    {
        if (framesToSkip > 0)
        {
            --framesToSkip;
            continue;
        }

        for (int c = 0; c < kChannels; ++c)
            recording[recorded * kChannels + (size_t) c] = in[c][i];

        ++recorded;
    }

    atomic_store (&framesRecorded, recorded);
    return 0;
}

static int waitForPort (jack_client_t* client, const char* name)
{
    for (int tries = 0; tries < 400; ++tries)
    {
        if (jack_port_by_name (client, name) != NULL)
            return 1;

        sleepMs (50);
    }

    fprintf (stderr, "probe: no port %s\n", name);
    return 0;
}

int main (int argc, char** argv)
{
    if (argc != 5)
    {
        fprintf (stderr, "usage: %s CLIENT SECONDS FREQUENCY OUTPUT\n", argv[0]);
        return 2;
    }

    const char* target = argv[1];
    const double seconds = atof (argv[2]);
    const double frequency = atof (argv[3]);

    jack_client_t* client = NULL;

    for (int tries = 0; tries < 200 && client == NULL; ++tries)
    {
        jack_status_t status;
        client = jack_client_open ("tolm_probe", JackNoStartServer, &status);

        if (client == NULL)
            sleepMs (50);
    }

    if (client == NULL)
    {
        fprintf (stderr, "probe: no JACK server\n");
        return 1;
    }

    const double rate = (double) jack_get_sample_rate (client);
    framesWanted = (size_t) (seconds * rate);
    framesToSkip = (size_t) (0.5 * rate);
    phaseStep = 2.0 * M_PI * frequency / rate;
    recording = calloc (framesWanted * kChannels, sizeof (float));

    if (recording == NULL || framesWanted == 0)
        return 1;

    for (int c = 0; c < kChannels; ++c)
    {
        char name[16];
        snprintf (name, sizeof name, "out_%d", c + 1);
        outputs[c] = jack_port_register (client, name, JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
        snprintf (name, sizeof name, "in_%d", c + 1);
        inputs[c] = jack_port_register (client, name, JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);

        if (outputs[c] == NULL || inputs[c] == NULL)
            return 1;
    }

    jack_set_process_callback (client, process, NULL);

    char first[256];
    snprintf (first, sizeof first, "%s:in_1", target);
    int ready = waitForPort (client, first);
    snprintf (first, sizeof first, "%s:out_1", target);
    ready = ready && waitForPort (client, first);

    if (! ready || jack_activate (client) != 0)
        return 1;

    int connected = 0;

    for (int c = 0; c < kChannels; ++c)
    {
        char theirs[256];
        snprintf (theirs, sizeof theirs, "%s:in_%d", target, c + 1);

        if (jack_port_by_name (client, theirs) != NULL
            && jack_connect (client, jack_port_name (outputs[c]), theirs) == 0)
            ++connected;

        snprintf (theirs, sizeof theirs, "%s:out_%d", target, c + 1);

        if (jack_port_by_name (client, theirs) != NULL
            && jack_connect (client, theirs, jack_port_name (inputs[c])) == 0)
            ++connected;
    }

    if (connected == 0)
    {
        fprintf (stderr, "probe: could not connect to %s\n", target);
        return 1;
    }

    printf ("%.0f\n", rate);
    fflush (stdout);

    const long waitLimitMs = (long) ((seconds + 0.5) * 1000.0) + 20000;

    for (long waited = 0; atomic_load (&framesRecorded) < framesWanted && waited < waitLimitMs; waited += 20)
        sleepMs (20);

    jack_deactivate (client);
    jack_client_close (client);

    if (atomic_load (&framesRecorded) < framesWanted)
    {
        fprintf (stderr, "probe: recorded only %zu of %zu frames\n", atomic_load (&framesRecorded), framesWanted);
        return 1;
    }

    FILE* file = fopen (argv[4], "wb");

    if (file == NULL || fwrite (recording, sizeof (float) * kChannels, framesWanted, file) != framesWanted)
        return 1;

    fclose (file);
    return 0;
}
